#pragma once
// Angle measures and wrapping, all in degrees.
#include "engine/math/Types.hpp"

namespace engine {

// Unsigned angle between two directions, 0..180; a zero vector gives 0.
float angle(Vec3 a, Vec3 b);
// angle(from, to), negative when the turn from `from` to `to` runs the other way about `axis`
// (signedAngle(kForward, kRight, kUp) = +90, matching a positive yaw).
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
// Angle of the turn that takes rotation a to rotation b, 0..180.
float angle(Quat a, Quat b);

// Shortest signed difference b - a, in (-180, 180].
float deltaAngle(float a, float b);
// t wrapped into [0, length); a non-positive length gives 0.
float repeat(float t, float length);
// Degrees wrapped into [0, 360).
float wrapAngle360(float degrees);
// Steps current toward target by at most maxDelta the short way round; lands exactly on target.
// The result continues from current, so it may leave [0, 360). A negative maxDelta steps away.
float moveTowardsAngle(float current, float target, float maxDelta);
// Interpolates the short way round (350 -> 10 passes through 0), t clamped to [0, 1]. The result
// continues from a (lerpAngle(350, 10, 0.5) = 360).
float lerpAngle(float a, float b, float t);

}  // namespace engine
