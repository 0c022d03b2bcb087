#pragma once
// A pedestrian, cop on foot or animal of the street: it idles, talks or paces back and forth
// along one axis with a short slow-down at each end. Touched by the player it is knocked
// flying and, in missions mode, counts once for the people or animal missions. In the main
// menu it is plain scenery.
#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace Quorvath {

class NPCManager : public engine::Behaviour {
public:
    enum class NPCType { Person = 0, Cop = 1, Animal = 2 };
    enum class BehaviorType { Movement = 0, Idle = 1, Talking = 2 };
    enum class MovementDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

    static constexpr const char* kDamageEffectPath = "Effects/NPC Damage Effect";
    static constexpr float kSlowDownSeconds = 1.7f;    // game time of the pause at each end of a walk
    static constexpr float kSlowDownDivisor = 3.5f;    // walking speed is divided by it meanwhile
    static constexpr float kSlowAnimatorSpeed = 0.8f;  // animator playback speed meanwhile

    NPCType npcType = NPCType::Person;  // which mission a hit counts for
    BehaviorType behaviorType = BehaviorType::Movement;
    MovementDirection direction = MovementDirection::Left;  // replaced at random when a walker starts
    float movementDistance = 10;                            // length of the walk
    float speed = 2;                                        // units per second
    float rotationSpeed = 1;  // fraction per second of the turn toward the walking direction
    float flyAwayForce = 10;  // impulse when hit
    float rotationForce = 5;  // torque impulse when hit
    engine::Ref<engine::Animator> animator;
    engine::Vec3 startPoint{0, 0, 0};
    engine::Vec3 endPoint{0, 0, 0};
    bool movingToEnd = true;  // the current leg heads for endPoint
    bool isSlowingDown = false;
    engine::Ref<engine::Rigidbody> rb;
    bool missionCountedFlag = false;  // the hit was reported to the mission tracker

    static void reflect(engine::TypeBuilder<NPCManager>& t);

    // Leaves the model inert: this component, the collider and the body go.
    void DestroyMyConpononets();
    engine::Routine SlowDownEffect();
    // The hit reaction; `playerPosition` is where the touching object stands.
    void FlyAway(engine::Vec3 playerPosition);

    void created() override;
    void start() override;
    void frame() override;
    void triggerEnter(engine::Collider& other) override;

private:
    void reportHit();
    float animatorSpeedBeforeSlowDown_ = 1;
};

}  // namespace Quorvath
