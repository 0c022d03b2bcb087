/*
 * Vector helpers that test a length before dividing by it, so degenerate input takes a defined
 * path instead of spreading NaN.
 */
#include "engine/math/Vectors.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTinyLength = 1e-12f;
constexpr float kApproxEpsilon = 1e-6f;
}  // namespace

Vec3 normalizeSafe(Vec3 v) {
    float len = glm::length(v);
    // The negated test also catches a NaN length, which fails every comparison.
    if (!(len > kTinyLength) || !std::isfinite(len)) return Vec3(0);
    return v / len;
}

float distance(Vec3 a, Vec3 b) { return glm::length(b - a); }

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    float sq = glm::dot(normal, normal);
    if (!(sq > kTinyLength * kTinyLength)) return v;
    return v - normal * (glm::dot(v, normal) / sq);
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
    maxLength = std::max(maxLength, 0.0f);
    float len = glm::length(v);
    // A zero vector returns here even when maxLength is 0, so the division below has a nonzero
    // length.
    if (len <= maxLength) return v;
    return v * (maxLength / len);
}

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool approximately(float a, float b) {
    float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(b - a) <= kApproxEpsilon * scale;
}

}  // namespace engine
