/*
 * Registers the policeman's chase effect as a component and reflects its sway height on top of the
 * fields inherited from MenuChaseEffect.
 */
#include "game/menu/Menu_PolicemanChaseEffect.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(Menu_PolicemanChaseEffect);

void Menu_PolicemanChaseEffect::reflect(engine::TypeBuilder<Menu_PolicemanChaseEffect>& t) {
    t.inherit<MenuChaseEffect>();
    t.field("swayDistanceY", &Menu_PolicemanChaseEffect::swayDistanceY);
}

}  // namespace Quorvath
