// The vehicle actor's driving: forward motion, the player's and the chasers' steering with the
// whisker rays, the drift, lean and wheel poses of Rotate, the ground snap and the hurt blink.
#include "game/race/ZelkCar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Euler.hpp"
#include "engine/math/Interpolate.hpp"
#include "engine/math/Rounding.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/race/ZelkObstacle.hpp"
#include "game/util/GroundRays.hpp"
#include "game/util/RenderParts.hpp"

namespace Quorvath {

namespace {

constexpr const char* kBaseChild = "Base";
constexpr const char* kWheelObjectChild = "WheelObject";
constexpr const char* kSkidState = "Skid";
constexpr const char* kMoveState = "Move";

constexpr float kGroundProbeHeight = 10;  // DetectGround's ray starts this far above the actor
constexpr float kGroundProbeLength = 20;
constexpr float kGroundClearance = 0.1f;  // the actor sits this far above the ground hit
constexpr float kAheadProbeHeight = 5;    // the look-ahead ray starts 5 above, one unit ahead
constexpr float kAheadProbeLength = 100;
constexpr float kWhiskerHeight = 0.2f;
constexpr float kHardTurnWheelSpin = 20;  // wheel degrees per unit of speed in a hard turn
constexpr float kWheelSpin = 30;
constexpr float kFrontWheelSteerRate = 10;
constexpr float kShakeFrequency = 50;  // hurt shake of "Base": sin(time * 50) * 50 degrees
constexpr float kShakeAmplitude = 50;
const engine::Vec3 kDriftPoseRight{0, 52, 10};
const engine::Vec3 kDriftPoseLeft{0, -52, -10};
const engine::Color kBlinkDark{0, 0, 0, 1};

// Angle between two directions in degrees, 0 for (near) zero vectors.
float angleBetween(engine::Vec3 a, engine::Vec3 b) {
    const double m = std::sqrt(static_cast<double>(glm::dot(a, a)) * static_cast<double>(glm::dot(b, b)));
    if (m < 1e-15) return 0;
    const double c = std::clamp(static_cast<double>(glm::dot(a, b)) / m, -1.0, 1.0);
    return static_cast<float>(std::acos(c) * 57.29578);
}

// Moves from angle a toward b along the shorter way round by the fraction t (clamped).
float interpolateAngle(float a, float b, float t) {
    float d = b - a;
    d = std::clamp(d - 360.0f * std::floor(d / 360.0f), 0.0f, 360.0f);
    if (d > 180) d -= 360;
    return a + d * std::clamp(t, 0.0f, 1.0f);
}

// The child `name` of `parent`, kept in `cache`: looked up again only once it is gone or
// has left `parent`.
engine::SceneObject& cachedChild(engine::Ref<engine::SceneObject>& cache, engine::SceneObject& parent, const char* name,
                                 const char* what) {
    if (engine::SceneObject* c = cache.get(); c && c->parent() == &parent) return *c;
    engine::SceneObject& found = engine::require(parent.childNamed(name), what);
    cache = &found;
    return found;
}

// Along `direction` against every layer but the ray-ignoring one, trigger colliders included:
// cars carry trigger boxes, so the whiskers must see triggers to see them. The object of the
// closest collider hit, or nullptr.
engine::SceneObject* whiskerRay(engine::Vec3 origin, engine::Vec3 direction, float length) {
    auto hit = engine::raycast(origin, direction, length, engine::kDefaultRaycastLayers, engine::QueryTriggers::Use);
    return hit ? hit->object : nullptr;
}

}  // namespace

engine::SceneObject& ZelkCar::base() { return cachedChild(base_, object(), kBaseChild, "child \"Base\""); }

void ZelkCar::lookAtGroundAhead() {
    engine::Transform& tr = transform();
    const engine::Vec3 origin = tr.position() + engine::kUp * kAheadProbeHeight + tr.forward();
    if (auto hit = ground::rayDown(origin, groundMask(), kAheadProbeLength)) forwardPoint = hit->point;
    base().transform().lookAt(forwardPoint, engine::kUp);
}

void ZelkCar::frame() {
    const float dt = runtime().time().deltaTime;
    engine::Transform& tr = transform();

    if (isPlayer()) steerPlayerTowardTarget();

    ZelkGameController* controller = gameController.get();
    if (controller && !controller->gameStarted) return;

    if (chaseOtherCars && runtime().random().range(0.0f, 1.0f) < changeTargetChance) ChooseTarget();

    tr.translate(tr.forward() * (speed * speedMultiplier * dt));

    if (health > 0) {
        if (engine::SceneObject* target = chaseTarget.get()) targetPosition = target->transform().position();
        if (engine::SceneObject* bar = healthBar.get()) {
            engine::Camera& camera = engine::require(engine::Camera::main(), "main camera");
            bar->transform().lookAt(camera.transform().position(), engine::kUp);
        }
    } else if (engine::SceneObject* bar = healthBar.get(); bar && bar->activeSelf()) {
        bar->setActive(false);
    }

    if (!isPlayer()) chaseSteering();

    controller = gameController.get();
    engine::SceneObject* ground = controller ? controller->groundObject.get() : nullptr;
    if (!ground || !ground->activeInHierarchy()) DetectGround();

    hurtBlink(dt);
}

// The directional controls write targetPosition; the car turns toward it while it is off-axis.
void ZelkCar::steerPlayerTowardTarget() {
    engine::Transform& tr = transform();
    const engine::Vec3 toTarget = targetPosition - tr.position();
    const engine::Vec3 forward = tr.forward();
    if (angleBetween(forward, toTarget) > 0) Rotate(ChaseAngle(forward, toTarget, engine::kUp));
}

void ZelkCar::chaseSteering() {
    if (avoidObstacles) {
        // The right whisker is tested first and wins when both see something.
        if (whiskerSeesSomething(+1)) {
            Rotate(-1);
            return;
        }
        if (whiskerSeesSomething(-1)) {
            Rotate(+1);
            return;
        }
    }
    // Inside the dead zone the chaser drives straight on (and its drift settles).
    const engine::Transform& tr = transform();
    const engine::Vec3 toTarget = targetPosition - tr.position();
    const engine::Vec3 forward = tr.forward();
    if (angleBetween(forward, toTarget) > chaseAngle) Rotate(ChaseAngle(forward, toTarget, engine::kUp));
    else Rotate(0);
}

bool ZelkCar::whiskerSeesSomething(float side) const {
    const engine::Transform& tr = transform();
    const engine::Vec3 origin = tr.position() + engine::kUp * kWhiskerHeight + tr.right() * (side * detectAngle * 0.5f);
    engine::SceneObject* hit = whiskerRay(origin, tr.forward(), detectDistance);
    if (!hit) return false;
    // Walls and buildings count as nothing: only hazards and other actors are avoided.
    return hit->getComponent<ZelkCar>() != nullptr || hit->getComponent<ZelkObstacle>() != nullptr;
}

void ZelkCar::hurtBlink(float dt) {
    if (!(hurtDelayCount > 0) || !(health > 0)) return;
    hurtDelayCount -= dt;
    engine::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer) return;
    // Alternates every 0.1 s of remaining cooldown, decided after this frame's decrement.
    const int phase = engine::roundHalfEven(hurtDelayCount * 10);
    const engine::Color c = phase % 2 == 0 ? kBlinkDark : hurtFlashColor;
    render_parts::setEmission(*renderer, c);
}

void ZelkCar::ChooseTarget() {
    std::vector<ZelkCar*> actors = runtime().findObjectsOfType<ZelkCar>();
    if (actors.empty()) return;
    const int pick = runtime().random().range(0, static_cast<int>(actors.size()));
    engine::Ref<ZelkCar> chosen = actors[static_cast<size_t>(pick)];
    if (chosen) chaseTarget = &chosen->object();
}

float ZelkCar::ChaseAngle(engine::Vec3 forward, engine::Vec3 targetDirection, engine::Vec3 up) {
    const float s = glm::dot(glm::cross(forward, targetDirection), up);
    if (s > 0) return 1;
    if (s < 0) return -1;
    return 0;
}

void ZelkCar::Rotate(float rotateDirection) {
    const float v = rotateDirection;
    const float dt = runtime().time().deltaTime;
    const bool hardTurn = std::fabs(v) > rotationThreshold;

    // 1. Yaw about the vertical axis.
    const float yaw = v * rotateSpeed * dt;
    engine::Transform& tr = transform();
    tr.setLocalRotation(engine::angleAxis(yaw, engine::kUp) * tr.localRotation());
    currentRotation += yaw;
    if (currentRotation > 360) currentRotation -= 360;

    // 2. Drift pose, only after uninterrupted hard turning.
    if (driftEffectFlag) {
        const float blend = std::min(dt * driftSmoothTime, 1.0f);
        if (hardTurn) {
            driftTimer += dt;
            if (driftTimer >= driftDelaySeconds) {
                engine::Transform& body = engine::require(driftBody.get(), "driftBody").transform();
                const engine::Quat pose = engine::eulerToQuat(v > 0 ? kDriftPoseRight : kDriftPoseLeft);
                body.setLocalRotation(engine::nlerp(body.localRotation(), pose, blend));
            }
        } else {
            driftTimer = 0;
            engine::Transform& body = engine::require(driftBody.get(), "driftBody").transform();
            body.setLocalRotation(engine::nlerp(body.localRotation(), engine::Quat{1, 0, 0, 0}, blend));
        }
    }

    // 3. "Base" swings with the drift and shakes while the hurt cooldown runs.
    engine::Transform& basePose = base().transform();
    const float shake =
        hurtDelayCount * std::sin(static_cast<float>(runtime().time().time) * kShakeFrequency) * kShakeAmplitude;
    const float baseYaw = interpolateAngle(basePose.localEulerAngles().y, driftAngle * v + shake, dt);
    basePose.setLocalEulerAngles({rightAngle, baseYaw, 0});

    // 4. Lean.
    if (engine::SceneObject* body = chassis.get()) {
        engine::Transform& c = body->transform();
        c.setLocalEulerAngles({0, 0, interpolateAngle(c.localEulerAngles().z, leanAngle * v, dt)});
    }

    // 5. Animator state.
    if (thisAnimator)
        // A state already playing keeps its time, so asking every frame does not restart it.
        thisAnimator->play(driftEffectFlag && driftTimer >= driftDelaySeconds ? kSkidState : kMoveState);

    // 6. Wheels: the front ones steer, all of them spin with the speed.
    const float spin = speed * (hardTurn ? kHardTurnWheelSpin : kWheelSpin) * dt;
    for (index = 0; index < static_cast<int>(wheels.size()); ++index) {
        engine::SceneObject& wheel = engine::require(wheels[static_cast<size_t>(index)].get(), "wheels entry");
        if (index < frontWheels) {
            engine::Transform& w = wheel.transform();
            w.setLocalEulerAngles(
                {0, interpolateAngle(w.localEulerAngles().y, driftAngle * v, kFrontWheelSteerRate * dt), 0});
        }
        if (wheelObjects_.size() != wheels.size()) wheelObjects_.resize(wheels.size());
        cachedChild(wheelObjects_[static_cast<size_t>(index)], wheel, kWheelObjectChild,
                    "child \"WheelObject\" of a wheel")
            .transform()
            .rotate({spin, 0, 0});
    }
}

void ZelkCar::DetectGround() {
    engine::Transform& tr = transform();
    const int mask = groundMask();

    const engine::Vec3 above = tr.position() + engine::kUp * kGroundProbeHeight;
    groundHitInfo = {};
    if (auto hit = ground::rayDown(above, mask, kGroundProbeLength)) {
        groundHitInfo = *hit;
        const engine::Vec3 p = tr.position();
        tr.setPosition({p.x, hit->point.y + kGroundClearance, p.z});
    }

    const engine::Vec3 ahead = tr.position() + engine::kUp * kAheadProbeHeight + tr.forward();
    if (auto hit = ground::rayDown(ahead, mask, kAheadProbeLength)) forwardPoint = hit->point;

    base().transform().lookAt(forwardPoint, engine::kUp);
}

}  // namespace Quorvath
