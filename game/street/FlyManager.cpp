/*
 * Runs a timed flight for a car: wings grow, the body rises, holds and sinks, then the wings
 * shrink and are destroyed. InstantiateAndScaleWings prepares the car and starts the growth
 * routines beside HandleBodyAndWings, which drives the timeline. flyFlag bars a second flight
 * until the body is down, while shrinking_ tracks wings still folding. A new flight may begin
 * during that folding, which is why restoring the collider is a separate step.
 */
#include "game/street/FlyManager.hpp"

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/math/Interpolate.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/race/ZelkCar.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(FlyManager);

void FlyManager::reflect(engine::TypeBuilder<FlyManager>& t) {
    t.field("rightWingPrefab", &FlyManager::rightWingPrefab)
        .field("leftWingPrefab", &FlyManager::leftWingPrefab)
        .field("rightWingSpawnPoint", &FlyManager::rightWingSpawnPoint)
        .field("leftWingSpawnPoint", &FlyManager::leftWingSpawnPoint)
        .field("body", &FlyManager::body)
        .field("targetScaleX", &FlyManager::targetScaleX)
        .field("scalingSpeed", &FlyManager::scalingSpeed)
        .field("wingsActiveTime", &FlyManager::wingsActiveTime)
        .field("bodyTargetLocalY", &FlyManager::bodyTargetLocalY)
        .field("ascentAndDescentTime", &FlyManager::ascentAndDescentTime)
        .field("flyFlag", &FlyManager::flyFlag);
    t.readOnly("colliderCenterTemp", &FlyManager::colliderCenterTemp);

    t.method("InstantiateAndScaleWings", &FlyManager::InstantiateAndScaleWings);
}

namespace {
constexpr float kScaleWindow = 0.01f;  // a wing this close to its target width snaps onto it
constexpr float kFlyingWheelYaws[4] = {90, -90, 90, -90};
constexpr float kDrivingWheelYaws[4] = {0, 0, 0, 0};
}  // namespace

void FlyManager::start() {
    instance = this;
    // A missing ZelkCar passes unnoticed here; the flight code requires it when it is needed.
    zelkCar = object().getComponent<ZelkCar>();
}

engine::BoxCollider& FlyManager::collider() const {
    return engine::require(object().getComponent<engine::BoxCollider>(), "car box collider");
}

// What the flight hides: the second child of the car's first child.
engine::SceneObject* FlyManager::hiddenChild() const {
    engine::SceneObject* first = object().child(0);
    return first ? first->child(1) : nullptr;
}

// Needs at least four entries in the car's wheels. The other two local angles are set to zero
// along with each yaw.
void FlyManager::setWheelYaws(const float (&yaws)[4]) {
    ZelkCar& car = engine::require(zelkCar.get(), "ZelkCar beside the wings");
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& wheel = engine::require(
            i < static_cast<int>(car.wheels.size()) ? car.wheels[i].get() : nullptr, "wheels entries 0 to 3");
        wheel.transform().setLocalEulerAngles({0, yaws[i], 0});
    }
}

void FlyManager::InstantiateAndScaleWings() {
    if (flyFlag) return;
    // These references are fetched before flyFlag is set or the car is altered; the wheels are
    // checked later, in setWheelYaws.
    engine::BoxCollider& box = collider();
    ZelkCar& car = engine::require(zelkCar.get(), "ZelkCar beside the wings");
    engine::SceneObject& rightPrefab = engine::require(rightWingPrefab.get(), "rightWingPrefab");
    engine::SceneObject& leftPrefab = engine::require(leftWingPrefab.get(), "leftWingPrefab");
    engine::SceneObject& rightMount = engine::require(rightWingSpawnPoint.get(), "rightWingSpawnPoint");
    engine::SceneObject& leftMount = engine::require(leftWingSpawnPoint.get(), "leftWingSpawnPoint");
    engine::require(body.get(), "body");
    flyFlag = true;

    // 1. While the last wings still shrink the box is still lifted: keep the height saved before it.
    engine::Vec3 center = box.center;
    if (shrinking_ == 0) colliderCenterTemp = center.y;
    if (engine::SceneObject* hidden = hiddenChild()) hidden->setActive(false);
    center.y = kLiftedColliderY;
    box.center = center;
    // 2. Wheels crosswise and no steering while airborne.
    car.frontWheels = 0;
    setWheelYaws(kFlyingWheelYaws);
    // 3. Wings out of their mounts, from zero width.
    engine::SceneObject& right = mountWing(rightPrefab, rightMount);
    engine::SceneObject& left = mountWing(leftPrefab, leftMount);
    // Kept so that HandleBodyAndWings can find the wings again when the flight ends.
    instantiatedRightWing = &right;
    instantiatedLeftWing = &left;
    SetInitialScale(right);
    SetInitialScale(left);
    // 4. Growth and timeline.
    rightGrowth_ = startRoutine(ScaleWing(instantiatedRightWing, targetScaleX, true));
    // The left wing grows to the negative width, which mirrors it.
    leftGrowth_ = startRoutine(ScaleWing(instantiatedLeftWing, -targetScaleX, true));
    startRoutine(HandleBodyAndWings());
}

engine::SceneObject& FlyManager::mountWing(engine::SceneObject& prefab, engine::SceneObject& mount) {
    return runtime().instantiate(prefab, mount.transform().position(), mount.transform().rotation(), &mount);
}

// Must run before ScaleWing starts, so the growth begins at zero width. Height and depth stay as
// the prefab has them.
void FlyManager::SetInitialScale(engine::SceneObject& wing) {
    engine::Vec3 s = wing.transform().localScale();
    s.x = 0;
    wing.transform().setLocalScale(s);
}

// Closes a fixed share of the remaining gap per frame, so the change is quick at first and then
// eases. At scalingSpeed 5 and 0.02 s frames the share is 0.1: towards 1 the width goes 0, 0.1,
// 0.19. The wing reference is held by value, so a new flight replacing the stored wings does not
// disturb a shrink under way.
engine::Routine FlyManager::ScaleWing(engine::Ref<engine::SceneObject> wing, float targetX, bool scaleUp) {
    if (!wing) co_return;
    const engine::Vec3 start = wing->transform().localScale();
    const engine::Vec3 goal{scaleUp ? targetX : 0.0f, start.y, start.z};
    while (wing && std::abs(wing->transform().localScale().x - goal.x) > kScaleWindow) {
        // The clamp keeps a long frame from overshooting the goal.
        const float step = engine::clamp01(runtime().time().deltaTime * scalingSpeed);
        wing->transform().setLocalScale(engine::lerp(wing->transform().localScale(), goal, step));
        co_await engine::nextFrame();
    }
    if (!wing) co_return;
    // The easing only draws near its goal, so the last bit is set outright.
    wing->transform().setLocalScale(goal);
    if (scaleUp) co_return;
    runtime().destroy(*wing);
    // The wing that brings the count to zero triggers the restore, so the first to finish does not
    // do it while the other is still folding.
    if (--shrinking_ == 0) restoreAfterShrink();
}

// The last wing gone: the box and the hidden child come back, unless a new flight holds them.
void FlyManager::restoreAfterShrink() {
    if (flyFlag) return;
    engine::BoxCollider& box = collider();
    // Only the height comes from the saved value; the other two coordinates stay as they are now.
    box.center = engine::Vec3{box.center.get().x, colliderCenterTemp, box.center.get().z};
    if (engine::SceneObject* hidden = hiddenChild()) hidden->setActive(true);
}

engine::Routine FlyManager::HandleBodyAndWings() {
    // 1. Ascent, hold, descent.
    co_await engine::waitFor(MoveBodyLocal(bodyTargetLocalY, ascentAndDescentTime));
    // wingsActiveTime includes both moves: 5 s with 1 s moves leaves a hold of 3 s. When the moves
    // alone take longer, the hold is zero and the flight lasts as long as they do.
    const float hold = wingsActiveTime - 2 * ascentAndDescentTime;
    co_await engine::waitSeconds(hold > 0 ? hold : 0);
    co_await engine::waitFor(MoveBodyLocal(0, ascentAndDescentTime));
    // 2. Back on the wheels.
    engine::require(zelkCar.get(), "ZelkCar beside the wings").frontWheels = kSteeringWheels;
    setWheelYaws(kDrivingWheelYaws);
    // Cleared before the shrink, because restoreAfterShrink does nothing while it is set.
    flyFlag = false;
    // 3. The wings shrink away; a growth still running ends first so it cannot fight the shrink.
    stopRoutine(rightGrowth_);
    stopRoutine(leftGrowth_);
    for (const engine::Ref<engine::SceneObject>& wing : {instantiatedRightWing, instantiatedLeftWing}) {
        if (!wing) continue;
        // Counted before the routine starts, since that routine takes the count down again.
        ++shrinking_;
        startRoutine(ScaleWing(wing, 0, false));
    }
    // With both wings already gone there is no shrink to trigger the restore, so it happens here.
    if (shrinking_ == 0) restoreAfterShrink();
}

engine::Routine FlyManager::MoveBodyLocal(float targetLocalY, float duration) {
    engine::SceneObject& moved = engine::require(body.get(), "body");
    engine::Ref<engine::SceneObject> guard = &moved;
    const engine::Vec3 from = moved.transform().localPosition();
    const engine::Vec3 to{from.x, targetLocalY, from.z};
    float elapsed = 0;
    while (elapsed < duration) {
        // The body may be destroyed during a wait, so past the first one it is reached through
        // guard, not through moved.
        if (!guard) co_return;
        guard->transform().setLocalPosition(engine::lerp(from, to, engine::clamp01(elapsed / duration)));
        elapsed += runtime().time().deltaTime;
        co_await engine::nextFrame();
    }
    if (guard) guard->transform().setLocalPosition(to);
}

}  // namespace Quorvath
