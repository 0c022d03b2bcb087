#pragma once
// The menu's chase helicopter: circles and hovers on a small closed path.
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/menu/MenuChaseEffect.hpp"

namespace Quorvath {

class MenuHelicopterChaseEffect : public MenuChaseEffect {
public:
    float hoverDistanceY = 0.3f;  // height of the hover

    static void reflect(engine::TypeBuilder<MenuHelicopterChaseEffect>& t);

protected:
    float heightReach() const override { return hoverDistanceY; }
};

}  // namespace Quorvath
