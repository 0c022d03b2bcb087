/*
 * Blends and steps floats, vectors, colours and rotations. The lerps, nlerp and slerp clamp t to
 * 0..1, while the stepping functions return the target itself once it is within reach, so repeated
 * steps end exactly on it.
 */
#include "engine/math/Interpolate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.hpp"

namespace engine {

namespace {

const Quat kIdentity(1, 0, 0, 0);

Quat normalizeOrIdentity(Quat q) {
    float len = glm::length(q);
    // A NaN length fails the first test and also gives identity.
    return len > 0 && std::isfinite(len) ? q / len : kIdentity;
}

// Shortest-path slerp for any t, worked in double so small steps of rotateTowards stay exact.
Quat slerpAnyT(Quat a, Quat b, float t) {
    glm::dquat da(normalizeOrIdentity(a));
    glm::dquat db(normalizeOrIdentity(b));
    return normalizeOrIdentity(Quat(glm::slerp(da, db, static_cast<double>(t))));
}

}  // namespace

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

float inverseLerp(float a, float b, float v) {
    // Avoids dividing by zero. Descending ranges work: a = 10, b = 0, v = 4 gives -6 / -10 = 0.6.
    if (a == b) return 0;
    return clamp01((v - a) / (b - a));
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }

Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {lerpUnclamped(a.r, b.r, t), lerpUnclamped(a.g, b.g, t), lerpUnclamped(a.b, b.b, t),
            lerpUnclamped(a.a, b.a, t)};
}

float moveTowards(float current, float target, float maxDelta) {
    float d = target - current;
    if (d == 0 || std::fabs(d) <= maxDelta) return target;
    return current + (d < 0 ? -maxDelta : maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test also covers a negative maxDelta, which would otherwise reach the division
    // below.
    if (dist == 0 || dist <= maxDelta) return target;
    return current + d * (maxDelta / dist);
}

Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // b and -b are the same rotation; the flip makes the blend go the short way.
    if (glm::dot(a, b) < 0) b = -b;
    return normalizeOrIdentity(a * (1 - t) + b * t);
}

Quat slerp(Quat a, Quat b, float t) { return slerpAnyT(a, b, clamp01(t)); }

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float total = angle(from, to);
    if (total == 0) return to;
    if (maxDegrees >= total) return to;
    // A negative maxDegrees turns away from the target: -30 with total 90 gives t = -1/3.
    return slerpAnyT(from, to, maxDegrees / total);
}

}  // namespace engine
