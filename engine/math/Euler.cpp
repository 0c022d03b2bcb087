#include "engine/math/Euler.hpp"

#include <cmath>

namespace engine {

namespace {

using DQuat = glm::dquat;
using DVec3 = glm::dvec3;

// cos(pitch) below this counts as looking straight up or down: about 0.0006 degrees off +-90.
constexpr double kGimbalCos = 1e-5;
// Angles this close below a full turn read as 0, so rounding noise never shows up as 359.9999.
constexpr double kFullTurnSnap = 1e-4;

// A zero angle skips the sine and cosine: cos(+-0) is 1 and sin(+-0) is the same zero, so the
// turn is the very value glm::angleAxis gives (zeros keep their sign), only cheaper.
DQuat axisTurn(double degrees, DVec3 axis) {
    const double radians = glm::radians(degrees);
    if (radians == 0) return DQuat(1.0, axis * (radians * 0.5));
    return glm::angleAxis(radians, axis);
}

float wrapDegrees(double radians) {
    double d = std::fmod(glm::degrees(radians), 360.0);
    if (d < 0) d += 360.0;
    if (d >= 360.0 - kFullTurnSnap) d = 0;
    auto f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quat eulerToQuat(Vec3 degrees) {
    // Worked in double so that round trips lose nothing beyond the final float rounding.
    DQuat yaw = axisTurn(degrees.y, DVec3(0, 1, 0));
    DQuat pitch = axisTurn(degrees.x, DVec3(1, 0, 0));
    DQuat roll = axisTurn(degrees.z, DVec3(0, 0, 1));
    return Quat(yaw * pitch * roll);
}

Vec3 quatToEuler(Quat q) {
    DQuat d(q);
    double len = glm::length(d);
    if (!(len > 0) || !std::isfinite(len)) return Vec3(0);
    d /= len;
    const double x = d.x, y = d.y, z = d.z, w = d.w;

    // Entries m[row][col] of the rotation matrix Ry(yaw) * Rx(pitch) * Rz(roll):
    //   m02 = sin(yaw) cos(pitch)   m22 = cos(yaw) cos(pitch)   m12 = -sin(pitch)
    //   m10 = cos(pitch) sin(roll)  m11 = cos(pitch) cos(roll)
    const double m02 = 2 * (x * z + w * y);
    const double m22 = 1 - 2 * (x * x + y * y);
    const double m12 = 2 * (y * z - w * x);
    const double m10 = 2 * (x * y + w * z);
    const double m11 = 1 - 2 * (x * x + z * z);

    const double cosPitch = std::hypot(m02, m22);
    if (cosPitch < kGimbalCos) {
        // Straight up or down: yaw and roll turn about the same axis, so give it all to yaw.
        // With pitch = +-90, m00 = cos(yaw -+ roll) and m01 = sin(yaw -+ roll).
        const double m00 = 1 - 2 * (y * y + z * z);
        const double m01 = 2 * (x * y - w * z);
        const double sinPitch = m12 < 0 ? 1.0 : -1.0;
        return {wrapDegrees(sinPitch * glm::half_pi<double>()), wrapDegrees(std::atan2(sinPitch * m01, m00)), 0.0f};
    }
    return {wrapDegrees(std::atan2(-m12, cosPitch)), wrapDegrees(std::atan2(m02, m22)),
            wrapDegrees(std::atan2(m10, m11))};
}

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (!(len > 0)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

}  // namespace engine
