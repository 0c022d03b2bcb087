#pragma once
// The vehicle actor: the player's car and every chaser. Drives forward, steers (chasers toward
// their target with two whisker rays), snaps to the ground, blinks while hurt and keeps its
// health bar facing the camera. `Rotate` steers and poses the drift body, chassis and wheels.
// Touching actors hurt each other with a cooldown; chasers spin out and die; the player's car
// dies twice: first the driver bails out (police turn into dogs and cops), then the run ends.
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/race/ZelkGameController.hpp"

namespace engine {
class SceneObject;
class Image;
class MeshRenderer;
class Animator;
class Collider;
}  // namespace engine

namespace Quorvath {

class ZelkCar : public engine::Behaviour {
public:
    // Resource paths and delayed calls the rest of the game relies on; tags are in
    // game/common/SharedNames.hpp.
    static constexpr const char* kPlayerDeathEffectPath = "Effects/Player Death Effect";
    static constexpr const char* kPoliceSpawnEffectPath = "Effects/Police Spawn Effect";
    static constexpr const char* kPoliceDogSoundPath = "Sounds/Police Dog";
    static constexpr const char* kDieCall = "Die";
    static constexpr const char* kResetPlayerColliderCall = "ResetPlayerCollider";
    static constexpr float kGameOverDelay = 1.2f;      // real seconds before the game-over screen
    static constexpr float kGameOverTimeScale = 0.5f;  // slow motion while it waits
    static constexpr float kBailOutGraceSeconds = 1;   // game time the driver cannot be touched
    static constexpr float kPoliceWalkSpeed = 1;

    engine::Ref<engine::SceneObject> thisTransform;  // own object, cached at start
    // The scene's run controller, shared by all actors; refilled when it reads missing.
    static inline engine::Ref<ZelkGameController> gameController;
    engine::Ref<engine::SceneObject> chaseTarget;
    engine::Vec3 targetPosition{0, 0, 0};  // world point the actor steers toward
    engine::RaycastHit groundHitInfo;      // last downward ground ray of DetectGround; empty on a miss
    engine::Vec3 groundPoint{0, 0, 0};     // not used
    engine::Vec3 forwardPoint{0, 0, 0};    // ground point one unit ahead; "Base" looks at it
    float forwardAngle = 0;                // not used
    float rightAngle = 0;                  // never written: the pitch of "Base" in Rotate stays 0
    float health = 10;
    float healthMax = 0;                         // health at start; upper bound of health
    engine::Ref<engine::SceneObject> healthBar;  // child "HealthBar", when present
    engine::Ref<engine::Image> healthBarFill;    // image of "HealthBar/Empty/Full"
    float hurtDelay = 2;                         // contact cooldown, seconds of game time
    float hurtDelayCount = 0;                    // remaining cooldown; drives the blink and the shake
    engine::Color hurtFlashColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::MeshRenderer> meshRenderer;  // replaced at start by the first one found
    float speed = 10;                                // units per second
    float speedMultiplier = 1;
    float rotateSpeed = 200;    // degrees per second at steering value 1
    float currentRotation = 0;  // accumulated yaw; nothing reads it
    engine::Ref<engine::Animator> thisAnimator;
    int damage = 1;                                // health the other actor loses in a contact
    engine::Ref<engine::SceneObject> hitEffect;    // template
    engine::Ref<engine::SceneObject> deathEffect;  // template
    float driftAngle = 50;                         // "Base" yaw and front-wheel angle at steering 1
    float leanAngle = 10;                          // chassis roll at steering 1
    float leanReturnSpeed = 5;                     // not used
    engine::Ref<engine::SceneObject> chassis;
    std::vector<engine::Ref<engine::SceneObject>> wheels;  // front wheels first
    int frontWheels = 2;                                   // leading entries of wheels that steer
    int index = 0;                                         // wheel loop counter
    float speedVariation = 2;                              // upper bound of a chaser's random extra speed
    float chaseAngle = 0;                                  // dead zone: steer only beyond this angle to the target
    engine::Vec2 chaseAngleRange{0, 30};                   // bounds of the random chaseAngle
    bool avoidObstacles = true;
    float detectAngle = 2;             // whisker pair width (units)
    float detectDistance = 3;          // whisker length
    bool chaseOtherCars = true;        // chase a random actor instead of the player
    float changeTargetChance = 0.01f;  // per frame
    engine::Ref<engine::SceneObject> driftBody;
    float driftSmoothTime = 5;
    float rotationThreshold = 0.5f;  // |steering| above this is a hard turn
    bool driftEffectFlag = true;
    float driftDelaySeconds = 1;  // hard turning needed before the drift pose shows
    float driftTimer = 0;
    bool emenyCharacterFlag = false;  // turned into a police dog or cop

    static void reflect(engine::TypeBuilder<ZelkCar>& t);

    void start() override;
    void frame() override;

    // Steers by v in [-1, 1] for this frame and updates the drift, lean and wheel visuals.
    void Rotate(float rotateDirection);
    // Picks a random active actor of the scene as chaseTarget.
    void ChooseTarget();
    // +1 turn right, -1 turn left, 0 straight toward targetDirection.
    static float ChaseAngle(engine::Vec3 forward, engine::Vec3 targetDirection, engine::Vec3 up);
    // Snaps the actor to the ground and pitches "Base" along the slope.
    void DetectGround();
    // Adds changeValue to health (capped at healthMax), refreshes the bars, shakes the camera
    // when the player is hurt, and starts the death at 0 or less.
    void ChangeHealth(float changeValue);
    // The death: the player car's first one is the bail-out; a chaser is removed (and counted
    // for missions); the driver's is the final one. Never sends "GameOver" itself.
    void Die();
    // The chaser's spin-out: wild lean and drift, then the delayed call "Die" within 0.8 s.
    void DelayedDie();
    // Ends the run: "GameOver" 1.2 to the run controller, then slow motion. Shared by the health
    // path and the instant-kill obstacle.
    void SendGameOver();

    // Bail-out and police characters.
    // The driver model in place of the car, then the police transformation and the pickup sweep.
    void SpawnPlayerCharacter();
    void SwitchAllEnemiesToCharacter(const std::string& tag);
    // Turns this police actor into a police dog (seven in ten) or the scene's cop.
    void SpawnEnemyCharacter();
    void FindAllEnemiesToSlowThem(const std::string& tag);
    // Police walk after the driver's death; cops crouch-walk.
    void SlowMe();
    // Ends the grace after the bail-out; the delayed call "ResetPlayerCollider".
    void ResetPlayerCollider();
    void RemoveAllUnneededItemsForPlayer();

    // The contact exchange: each physics step while another actor touches this one.
    void triggerStay(engine::Collider& other) override;

    // True when this actor is the run controller's player car.
    bool isPlayer() const;

private:
    void chooseFirstTarget();
    void lookAtGroundAhead();
    engine::SceneObject& base();
    void takeStats();
    int groundMask() const;
    void steerPlayerTowardTarget();
    void chaseSteering();
    // side +1: the right whisker, -1: the left one. True on a hazard or another actor.
    bool whiskerSeesSomething(float side) const;
    void hurtBlink(float dt);
    void refreshHealthDisplay();
    // Die from inside ChangeHealth: a template error stops the death but not the health path.
    void dieGuarded();
    void bailOut();
    void finalDeath();
    void showDeathEffect();
    void reportDestroyedPolice() const;
    // The driver model placed by the bail-out, else child 2 as the car's layout puts it.
    engine::SceneObject* driverModel() const;
    // health / healthMax for the bars; 0 when healthMax is not positive.
    float healthFraction() const;

    // Player death and police spawn effects sit this much higher than the actor.
    static constexpr float kEffectLift = 0.5f;

    engine::Ref<engine::SceneObject> driverModel_;  // character copy placed by the bail-out
    // Children posed every frame, looked up once and again only when gone or moved away.
    engine::Ref<engine::SceneObject> base_;                       // child "Base"
    std::vector<engine::Ref<engine::SceneObject>> wheelObjects_;  // "WheelObject" of each wheels entry
    bool removed_ = false;  // a chaser's Die has run: it is gone at the end of the frame
};

}  // namespace Quorvath
