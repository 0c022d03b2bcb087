#pragma once
// The vehicle actor: the player's car and every chaser. Drives forward, steers (chasers toward
// their target with two whisker rays), snaps to the ground, blinks while hurt and keeps its
// health bar facing the camera. `Rotate` steers and poses the drift body, chassis and wheels.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Types.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "game/race/ZelkGameController.hpp"

namespace engine {
class SceneObject;
class Image;
class MeshRenderer;
class Animator;
}  // namespace engine

namespace Quorvath {

class ZelkCar : public engine::Component {
public:
    engine::Ref<engine::SceneObject> thisTransform;  // own object, cached at start
    // The scene's run controller, shared by all actors; refilled when it reads missing.
    static inline engine::Ref<ZelkGameController> gameController;
    engine::Ref<engine::SceneObject> chaseTarget;
    engine::Vec3 targetPosition{0, 0, 0};  // world point the actor steers toward
    engine::RaycastHit groundHitInfo;     // last downward ground ray of DetectGround; empty on a miss
    engine::Vec3 groundPoint{0, 0, 0};    // not used
    engine::Vec3 forwardPoint{0, 0, 0};   // ground point one unit ahead; "Base" looks at it
    float forwardAngle = 0;               // not used
    float rightAngle = 0;                 // never written: the pitch of "Base" in Rotate stays 0
    float health = 10;
    float healthMax = 0;                  // health at start; upper bound of health
    engine::Ref<engine::SceneObject> healthBar;    // child "HealthBar", when present
    engine::Ref<engine::Image> healthBarFill;      // image of "HealthBar/Empty/Full"
    float hurtDelay = 2;                  // contact cooldown, seconds of game time
    float hurtDelayCount = 0;             // remaining cooldown; drives the blink and the shake
    engine::Color hurtFlashColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::MeshRenderer> meshRenderer;  // replaced at start by the first one found
    float speed = 10;                     // units per second
    float speedMultiplier = 1;
    float rotateSpeed = 200;              // degrees per second at steering value 1
    float currentRotation = 0;            // accumulated yaw; nothing reads it
    engine::Ref<engine::Animator> thisAnimator;
    int damage = 1;                       // health the other actor loses in a contact
    engine::Ref<engine::SceneObject> hitEffect;    // template
    engine::Ref<engine::SceneObject> deathEffect;  // template
    float driftAngle = 50;                // "Base" yaw and front-wheel angle at steering 1
    float leanAngle = 10;                 // chassis roll at steering 1
    float leanReturnSpeed = 5;            // not used
    engine::Ref<engine::SceneObject> chassis;
    std::vector<engine::Ref<engine::SceneObject>> wheels;  // front wheels first
    int frontWheels = 2;                  // leading entries of wheels that steer
    int index = 0;                        // wheel loop counter
    float speedVariation = 2;             // upper bound of a chaser's random extra speed
    float chaseAngle = 0;                 // dead zone: steer only beyond this angle to the target
    engine::Vec2 chaseAngleRange{0, 30};  // bounds of the random chaseAngle
    bool avoidObstacles = true;
    float detectAngle = 2;                // whisker pair width (units)
    float detectDistance = 3;             // whisker length
    bool chaseOtherCars = true;           // chase a random actor instead of the player
    float changeTargetChance = 0.01f;     // per frame
    engine::Ref<engine::SceneObject> driftBody;
    float driftSmoothTime = 5;
    float rotationThreshold = 0.5f;       // |steering| above this is a hard turn
    bool driftEffectFlag = true;
    float driftDelaySeconds = 1;          // hard turning needed before the drift pose shows
    float driftTimer = 0;
    bool emenyCharacterFlag = false;      // turned into a police dog or cop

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
    // Adds changeValue to health (capped at healthMax) and refreshes the bars.
    void ChangeHealth(float changeValue);

    // True when this actor is the run controller's player car.
    bool isPlayer() const;

private:
    void chooseFirstTarget();
    void lookAtGroundAhead();
    void takeStats();
    int groundMask() const;
    void steerPlayerTowardTarget();
    void chaseSteering();
    // side +1: the right whisker, -1: the left one. True on a hazard or another actor.
    bool whiskerSeesSomething(float side) const;
    void hurtBlink(float dt);
    void refreshHealthDisplay();
    // health / healthMax for the bars; 0 when healthMax is not positive.
    float healthFraction() const;
};

}  // namespace Quorvath
