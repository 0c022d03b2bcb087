#include "engine/math/SmoothDamp.hpp"

#include <algorithm>

#include "engine/math/Angles.hpp"

namespace engine {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

// One step of the spring's closed form: omega = 2 / smoothTime, and exp(-omega dt) approximated by
// 1 / (1 + x + 0.48 x^2 + 0.235 x^3), which stays stable for any step length.
struct Spring {
    float omega;
    float decay;
    Spring(float smoothTime, float deltaTime) : omega(2.0f / smoothTime) {
        float x = omega * deltaTime;
        decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};

// Farthest the target may be from current: the spring then chases at no more than maxSpeed.
float maxChange(float maxSpeed, float smoothTime) { return std::max(maxSpeed, 0.0f) * smoothTime; }

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    Spring s(smoothTime, deltaTime);

    float limit = maxChange(maxSpeed, smoothTime);
    float change = std::clamp(current - target, -limit, limit);
    float chased = current - change;

    float temp = (velocity + s.omega * change) * deltaTime;
    velocity = (velocity - s.omega * temp) * s.decay;
    float output = chased + (change + temp) * s.decay;

    // Reached or passed the real target: stop on it.
    if ((target - current) * (target - output) <= 0) {
        output = target;
        velocity = 0;
    }
    return output;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    Spring s(smoothTime, deltaTime);

    float limit = maxChange(maxSpeed, smoothTime);
    Vec3 change = current - target;
    float len = glm::length(change);
    if (len > limit) change *= limit / len;
    Vec3 chased = current - change;

    Vec3 temp = (velocity + s.omega * change) * deltaTime;
    velocity = (velocity - s.omega * temp) * s.decay;
    Vec3 output = chased + (change + temp) * s.decay;

    if (glm::dot(target - current, output - target) >= 0) {
        output = target;
        velocity = Vec3(0);
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace engine
