#include "engine/math/Angles.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float angle(Vec3 a, Vec3 b) {
    // atan2 of |a x b| and a . b stays accurate near 0 and 180, where acos of the dot product does not.
    float s = glm::length(glm::cross(a, b));
    float c = glm::dot(a, b);
    if (s == 0 && c == 0) return 0;
    return glm::degrees(std::atan2(s, c));
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float unsignedAngle = angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -unsignedAngle : unsignedAngle;
}

float angle(Quat a, Quat b) {
    // Half-angle of the relative turn from its vector and scalar parts; either sign of b is the same turn.
    Quat r = glm::conjugate(a) * b;
    float s = glm::length(Vec3(r.x, r.y, r.z));
    float c = std::fabs(r.w);
    if (s == 0 && c == 0) return 0;
    return glm::degrees(2.0f * std::atan2(s, c));
}

float repeat(float t, float length) {
    if (!(length > 0)) return 0;
    float r = t - std::floor(t / length) * length;
    // Rounding can land on length itself (t just below a multiple); that is the same place as 0.
    if (r >= length || r < 0) return 0;
    return r;
}

float wrapAngle360(float degrees) { return repeat(degrees, 360.0f); }

float deltaAngle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (d == 0 || std::fabs(d) <= maxDelta) return target;
    return current + (d < 0 ? -maxDelta : maxDelta);
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace engine
