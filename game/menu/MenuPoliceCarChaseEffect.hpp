#pragma once
// The menu's chase police car: circles on a small closed path at its own height.
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/menu/MenuChaseEffect.hpp"

namespace Quorvath {

class MenuPoliceCarChaseEffect : public MenuChaseEffect {
public:
    static void reflect(engine::TypeBuilder<MenuPoliceCarChaseEffect>& t);
};

}  // namespace Quorvath
