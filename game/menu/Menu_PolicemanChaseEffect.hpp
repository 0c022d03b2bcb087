#pragma once
// The menu's running policeman: sways on a small closed path.
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/menu/MenuChaseEffect.hpp"

namespace Quorvath {

class Menu_PolicemanChaseEffect : public MenuChaseEffect {
public:
    Menu_PolicemanChaseEffect() {
        moveDistanceZ = 0.2f;
        moveDistanceX = 0.2f;
    }

    float swayDistanceY = 0.1f;  // height of the sway

    static void reflect(engine::TypeBuilder<Menu_PolicemanChaseEffect>& t);

protected:
    float heightReach() const override { return swayDistanceY; }
};

}  // namespace Quorvath
