/*
 * Adds a hover height to the shared chase motion; the base's frame() reads it through
 * heightReach() and multiplies it by the sine.
 */
#include "game/menu/MenuHelicopterChaseEffect.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MenuHelicopterChaseEffect);

void MenuHelicopterChaseEffect::reflect(engine::TypeBuilder<MenuHelicopterChaseEffect>& t) {
    t.inherit<MenuChaseEffect>();
    t.field("hoverDistanceY", &MenuHelicopterChaseEffect::hoverDistanceY);
}

}  // namespace Quorvath
