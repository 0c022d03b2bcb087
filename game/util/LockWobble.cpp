/*
 * Moves a lock in a circle from the clock alone, with no state between frames, and blends it back
 * from wherever it stands.
 */
#include "game/util/LockWobble.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Interpolate.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/object/Transform.hpp"

namespace Quorvath::lock_wobble {

void shake(engine::Transform& lock, const Motion& m, double time) {
    const float phase = static_cast<float>(static_cast<double>(m.shakeSpeed) * time);
    const float s = std::sin(phase);
    // At phase 0 the lock is at +y without rock; a quarter turn later it is at +x with the full 10
    // degrees.
    lock.setLocalPosition(m.restPosition + engine::Vec3{m.shakeAmount * s, m.shakeAmount * std::cos(phase), 0});
    // The rock turns about the lock's own z axis, after its rest rotation.
    lock.setLocalRotation(m.restRotation * glm::angleAxis(glm::radians(kRockDegrees * s), engine::Vec3{0, 0, 1}));
}

bool settle(engine::Transform& lock, const Motion& m, float deltaTime) {
    // A long frame stops at rest instead of overshooting: at speed 5, 0.1 s gives 0.5 and 0.3 s
    // gives 1.
    const float k = std::clamp(deltaTime * m.resetSpeed, 0.0f, 1.0f);
    lock.setLocalPosition(engine::lerp(lock.localPosition(), m.restPosition, k));
    lock.setLocalRotation(engine::nlerp(lock.localRotation(), m.restRotation, k));
    // q and -q are the same rotation, hence the absolute value.
    const float dot = std::abs(glm::dot(lock.localRotation(), m.restRotation));
    const float degrees = dot > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
    return engine::distance(lock.localPosition(), m.restPosition) < kRestDistance && degrees < kRestDegrees;
}

}  // namespace Quorvath::lock_wobble
