#pragma once
// Critically damped follow: eases current toward target without overshooting it. `velocity` is the
// caller's state between calls. smoothTime is roughly the time to get there (at least 0.0001);
// a deltaTime of 0 (or less) leaves current and velocity as they are.
#include <limits>

#include "engine/math/Types.hpp"

namespace engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kNoSpeedLimit);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kNoSpeedLimit);
// Degrees, the short way round; the result continues from current.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kNoSpeedLimit);

}  // namespace engine
