#pragma once
// Small vector helpers with defined results for zero vectors.
#include "engine/math/Types.hpp"

namespace engine {

// Unit vector along v; a zero (or non-finite) vector gives zero.
Vec3 normalizeSafe(Vec3 v);
float distance(Vec3 a, Vec3 b);
// v with its part along `normal` removed; a zero normal leaves v unchanged.
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
// v shortened to at most maxLength (a negative maxLength counts as 0).
Vec3 clampMagnitude(Vec3 v, float maxLength);
// A direction turned by q (no scale, no translation).
inline Vec3 transformDirection(Quat q, Vec3 v) { return q * v; }
bool isFinite(Vec3 v);
// Equal within 1e-6 relative to the larger magnitude, or 1e-6 absolute near zero.
bool approximately(float a, float b);

}  // namespace engine
