#include "engine/math/LookRotation.hpp"

#include "engine/math/Vectors.hpp"

namespace engine {

namespace {

// Below this a direction counts as zero, and sin(angle) between forward and up as parallel.
constexpr float kTiny = 1e-6f;

// Right axis for forward `f` (unit) and hint `up`, or zero when the hint doesn't pick one.
Vec3 rightFor(Vec3 f, Vec3 up) {
    if (!isFinite(up)) return Vec3(0);
    float upLen = glm::length(up);
    if (upLen < kTiny) return Vec3(0);
    Vec3 r = glm::cross(up / upLen, f);
    float len = glm::length(r);
    return len < kTiny ? Vec3(0) : r / len;
}

}  // namespace

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Quat identity(1, 0, 0, 0);
    if (!isFinite(forward)) return identity;
    float len = glm::length(forward);
    if (len < kTiny) return identity;
    Vec3 f = forward / len;

    Vec3 right = rightFor(f, up);
    if (right == Vec3(0)) right = rightFor(f, kUp);
    // Straight up or down: the top leans the way a pure pitch would put it.
    if (right == Vec3(0)) right = rightFor(f, glm::cross(f, kRight));

    Vec3 u = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, u, f)));
}

Quat lookAtRotation(Vec3 from, Vec3 to, Vec3 up) { return lookRotation(to - from, up); }

}  // namespace engine
