/*
 * Remembers the starting position, then places the prop each frame at an offset worked out from
 * the running timer.
 */
#include "game/menu/MenuChaseEffect.hpp"

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

void MenuChaseEffect::reflect(engine::TypeBuilder<MenuChaseEffect>& t) {
    t.field("moveSpeed", &MenuChaseEffect::moveSpeed);
    t.field("moveDistanceZ", &MenuChaseEffect::moveDistanceZ);
    t.field("moveDistanceX", &MenuChaseEffect::moveDistanceX);
    t.readOnly("startPosition", &MenuChaseEffect::startPosition);
    t.readOnly("timer", &MenuChaseEffect::timer);
}

void MenuChaseEffect::start() { startPosition = transform().position(); }

void MenuChaseEffect::frame() {
    const float a = timer * moveSpeed;
    transform().setPosition(startPosition + engine::Vec3{std::cos(a) * moveDistanceX, std::sin(a) * heightReach(),
                                                         std::sin(a) * moveDistanceZ});
    timer += runtime().time().deltaTime;
}

}  // namespace Quorvath
