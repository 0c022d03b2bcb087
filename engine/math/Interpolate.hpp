#pragma once
// Interpolation and stepping. Every t is clamped to [0, 1] unless the name says Unclamped.
#include "engine/math/Types.hpp"

namespace engine {

float clamp01(float t);
float lerp(float a, float b, float t);
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, clamped to [0, 1]; a == b gives 0.
float inverseLerp(float a, float b, float v);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Color lerp(Color a, Color b, float t);

// Steps toward target by at most maxDelta and lands exactly on it. A negative maxDelta steps away.
float moveTowards(float current, float target, float maxDelta);
// Same along the straight line; already at target gives target.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

// Normalised linear blend of rotations, the short way round.
Quat nlerp(Quat a, Quat b, float t);
// Constant-speed blend of rotations, the short way round.
Quat slerp(Quat a, Quat b, float t);
// Turns from toward to by at most maxDegrees; lands exactly on `to`. A negative maxDegrees turns away.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

}  // namespace engine
