/*
 * Moves its object each frame by the velocity last given to SetSpeed; until then both factors are
 * zero and it stays put.
 */
#include "game/street/BulletMover.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(BulletMover);

void BulletMover::reflect(engine::TypeBuilder<BulletMover>& t) {
    t.readOnly("speed", &BulletMover::speed).readOnly("direction", &BulletMover::direction);
}

void BulletMover::SetSpeed(float newSpeed, engine::Vec3 newDirection) {
    speed = newSpeed;
    direction = newDirection;
}

// The direction is not normalised, so its length scales the speed: 20 with a unit direction and a
// 0.05 s frame gives a step of 1.
void BulletMover::frame() { transform().translate(direction * speed * runtime().time().deltaTime); }

}  // namespace Quorvath
