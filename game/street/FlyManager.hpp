#pragma once
// The wings power-up of the player car: for a fixed time two wings grow out of their mount
// points, the body rises and sinks back, the wheels turn crosswise, steering is off and the
// contact box is lifted above the street. Afterwards all of it is put back and the wings
// shrink away.
#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
class BoxCollider;
}  // namespace engine

namespace Quorvath {

class ZelkCar;

class FlyManager : public engine::Behaviour {
public:
    static constexpr float kLiftedColliderY = 5.43f;  // contact box height while flying, car's local frame
    static constexpr int kSteeringWheels = 2;         // front wheels steered again after the flight

    // The player car's wings; reads missing while no car carries them.
    static inline engine::Ref<FlyManager> instance;

    engine::Ref<engine::SceneObject> rightWingPrefab;
    engine::Ref<engine::SceneObject> leftWingPrefab;
    engine::Ref<engine::SceneObject> rightWingSpawnPoint;  // mount points; each wing becomes their child
    engine::Ref<engine::SceneObject> leftWingSpawnPoint;
    engine::Ref<engine::SceneObject> body;  // the visible body that rises (moved locally)
    float targetScaleX = 2;                 // full wing width as local x scale (left wing mirrored)
    float scalingSpeed = 1;                 // growth and shrink fraction per second
    float wingsActiveTime = 5;              // seconds of the whole flight
    float bodyTargetLocalY = 2;             // body height at the top of the flight
    float ascentAndDescentTime = 1;         // seconds of the ascent and of the descent each
    engine::Ref<engine::SceneObject> instantiatedRightWing;
    engine::Ref<engine::SceneObject> instantiatedLeftWing;
    bool flyFlag = false;  // a flight is running; blocks new requests
    engine::Ref<ZelkCar> zelkCar;
    float colliderCenterTemp = 0;  // the contact box height before the lift

    static void reflect(engine::TypeBuilder<FlyManager>& t);

    // Starts a flight; ignored while one is running.
    virtual void InstantiateAndScaleWings();
    void SetInitialScale(engine::SceneObject& wing);
    engine::Routine ScaleWing(engine::Ref<engine::SceneObject> wing, float targetX, bool scaleUp);
    engine::Routine HandleBodyAndWings();
    engine::Routine MoveBodyLocal(float targetLocalY, float duration);

    void start() override;

private:
    engine::BoxCollider& collider() const;
    engine::SceneObject* hiddenChild() const;
    void setWheelYaws(const float (&yaws)[4]);
    engine::SceneObject& mountWing(engine::SceneObject& prefab, engine::SceneObject& mount);
    void restoreAfterShrink();

    // The growth routine of each wing, so the shrink can end it rather than fight it.
    engine::RoutineHandle rightGrowth_;
    engine::RoutineHandle leftGrowth_;
    int shrinking_ = 0;  // wings whose shrink has not ended; the collider waits for the last
};

}  // namespace Quorvath
