/*
 * Registers the shared chase motion as a component of its own, adding no fields and keeping the
 * base's zero height reach.
 */
#include "game/menu/MenuPoliceCarChaseEffect.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MenuPoliceCarChaseEffect);

void MenuPoliceCarChaseEffect::reflect(engine::TypeBuilder<MenuPoliceCarChaseEffect>& t) {
    t.inherit<MenuChaseEffect>();
}

}  // namespace Quorvath
