#pragma once
// The homing missile mounted on the player car: once fired it leaves the car, flies straight
// for a moment, then homes on the helicopter, a Humvee or a police car, in that priority.
// It destroys the helicopter it touches and removes itself 15 s after firing.
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
class Rigidbody;
}  // namespace engine

namespace Quorvath {

class MissileManager : public engine::Behaviour {
public:
    static constexpr const char* kNoTargetWarning = "No valid targets found!";
    static constexpr float kLifeSeconds = 15;         // game time from the first firing to removal
    static constexpr float kFixRotationDelay = 0.1f;  // game time from start to levelling on the mount

    // The missile that started last; reads missing once it is gone.
    static inline engine::Ref<MissileManager> instance;

    engine::Ref<engine::SceneObject> target;  // what is homed on; replaced by each successful search
    float launchSpeed = 10;                   // units per second while flying straight
    float followSpeed = 15;                   // units per second while homing
    float turnSpeed = 5;                      // fraction per second of the turn toward the target
    float followDelay = 1;                    // game time from firing to homing
    bool isFired = false;
    bool isFollowing = false;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::SceneObject> hitEffect;  // template left where the helicopter was hit

    static void reflect(engine::TypeBuilder<MissileManager>& t);

    // Launches this missile off the car; a second call relaunches but homes no sooner.
    virtual void FireMissile();
    void FixMyRotation();
    void StartFollowing();
    void FindNearestTarget();
    // The nearest of `potentialTargets` strictly closer than `shortestDistance`, which is lowered
    // to its distance; nullptr when none is.
    engine::SceneObject* FindClosestTarget(const std::vector<engine::SceneObject*>& potentialTargets,
                                           float& shortestDistance) const;
    void FollowTarget();

    void start() override;
    void frame() override;
    void triggerEnter(engine::Collider& other) override;
};

}  // namespace Quorvath
