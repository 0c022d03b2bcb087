// The vehicle actor's data and start. Driving and chase steering, contact damage and health,
// and the bail-out each have their own file (ZelkCarDriving.cpp, ZelkCarHealth.cpp,
// ZelkCarBailOut.cpp).
#include "game/race/ZelkCar.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/race/ReflectionProbeFollower.hpp"
#include "game/util/Saturating.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkCar);

namespace {

constexpr const char* kHealthBarChild = "HealthBar";
// This path starts at the car itself, not at the bar, so renaming the "HealthBar" child means
// changing both constants.
constexpr const char* kHealthBarFillPath = "HealthBar/Empty/Full";

// Passes a null object through as null, so the caller's single check covers both a missing child
// and a child without an image.
engine::Image* imageOn(engine::SceneObject* o) { return o ? o->getComponent<engine::Image>() : nullptr; }

}  // namespace

// The names "Die" and "ResetPlayerCollider" are spelled the same as kDieCall and
// kResetPlayerColliderCall, which name delayed calls; keep each pair equal when renaming.
void ZelkCar::reflect(engine::TypeBuilder<ZelkCar>& t) {
    t.field("health", &ZelkCar::health);
    t.field("hurtDelay", &ZelkCar::hurtDelay);
    t.field("hurtFlashColor", &ZelkCar::hurtFlashColor);
    t.field("meshRenderer", &ZelkCar::meshRenderer);
    t.field("speed", &ZelkCar::speed);
    t.field("rotateSpeed", &ZelkCar::rotateSpeed);
    t.field("damage", &ZelkCar::damage);
    t.field("hitEffect", &ZelkCar::hitEffect);
    t.field("deathEffect", &ZelkCar::deathEffect);
    t.field("driftAngle", &ZelkCar::driftAngle);
    t.field("leanAngle", &ZelkCar::leanAngle);
    t.field("leanReturnSpeed", &ZelkCar::leanReturnSpeed);
    t.field("chassis", &ZelkCar::chassis);
    t.field("wheels", &ZelkCar::wheels);
    t.field("frontWheels", &ZelkCar::frontWheels);
    t.field("speedVariation", &ZelkCar::speedVariation);
    t.field("chaseAngleRange", &ZelkCar::chaseAngleRange);
    t.field("avoidObstacles", &ZelkCar::avoidObstacles);
    t.field("detectAngle", &ZelkCar::detectAngle);
    t.field("detectDistance", &ZelkCar::detectDistance);
    t.field("chaseOtherCars", &ZelkCar::chaseOtherCars);
    t.field("changeTargetChance", &ZelkCar::changeTargetChance);
    t.field("driftBody", &ZelkCar::driftBody);
    t.field("driftSmoothTime", &ZelkCar::driftSmoothTime);
    t.field("rotationThreshold", &ZelkCar::rotationThreshold);
    t.field("driftEffectFlag", &ZelkCar::driftEffectFlag);
    t.field("driftDelaySeconds", &ZelkCar::driftDelaySeconds);
    t.field("emenyCharacterFlag", &ZelkCar::emenyCharacterFlag);

    // Run state, for reads by name.
    t.readOnly("healthMax", &ZelkCar::healthMax);
    t.readOnly("hurtDelayCount", &ZelkCar::hurtDelayCount);
    t.readOnly("speedMultiplier", &ZelkCar::speedMultiplier);
    t.readOnly("chaseAngle", &ZelkCar::chaseAngle);
    t.readOnly("driftTimer", &ZelkCar::driftTimer);

    t.method("Rotate", &ZelkCar::Rotate);
    t.method("ChooseTarget", &ZelkCar::ChooseTarget);
    t.method("DetectGround", &ZelkCar::DetectGround);
    t.method("ChangeHealth", &ZelkCar::ChangeHealth);
    t.method("Die", &ZelkCar::Die);
    t.method("DelayedDie", &ZelkCar::DelayedDie);
    t.method("SendGameOver", &ZelkCar::SendGameOver);
    t.method("SpawnPlayerCharacter", &ZelkCar::SpawnPlayerCharacter);
    t.method("SwitchAllEnemiesToCharacter", &ZelkCar::SwitchAllEnemiesToCharacter);
    t.method("SpawnEnemyCharacter", &ZelkCar::SpawnEnemyCharacter);
    t.method("FindAllEnemiesToSlowThem", &ZelkCar::FindAllEnemiesToSlowThem);
    t.method("SlowMe", &ZelkCar::SlowMe);
    t.method("ResetPlayerCollider", &ZelkCar::ResetPlayerCollider);
    t.method("RemoveAllUnneededItemsForPlayer", &ZelkCar::RemoveAllUnneededItemsForPlayer);
}

// Decided by identity with the controller's playerObject, not by tag, and false while there is no
// controller. start() uses the kPlayer tag for the probe and the police switch, so the player's
// car needs both the tag and the controller's reference.
bool ZelkCar::isPlayer() const {
    ZelkGameController* controller = gameController.get();
    return controller && controller->playerObject.get() == this;
}

// The order matters: the controller comes first because target choice, ground mask and isPlayer()
// all read it, and the stats are settled before healthMax is copied from health.
void ZelkCar::start() {
    thisTransform = &object();
    if (!gameController) gameController = runtime().findObjectOfType<ZelkGameController>();

    chooseFirstTarget();
    lookAtGroundAhead();
    takeStats();

    if (engine::SceneObject* bar = object().childNamed(kHealthBarChild)) {
        healthBar = bar;
        // The fill image is demanded only when the bar exists; a car without a "HealthBar" child
        // starts normally.
        healthBarFill =
            engine::require(imageOn(object().find(kHealthBarFillPath)), "fill image under \"HealthBar/Empty/Full\"");
    }
    // Taken after takeStats, so a player's maximum is the health carried in Gen. It must also
    // precede ChangeHealth, which caps health at healthMax: with the initial 0 the car would start
    // dead. The change of 0 is there to draw the bars at their starting fill.
    healthMax = health;
    ChangeHealth(0);

    meshRenderer = object().getComponentInChildren<engine::MeshRenderer>();
    thisAnimator = object().getComponent<engine::Animator>();

    if (object().compareTag(tags::kPlayer)) {
        // The probe follows the car body so reflections are captured where the car is.
        ReflectionProbeFollower& probe =
            engine::require(ReflectionProbeFollower::instance.get(), "reflection probe follower in the scene");
        // Child order is part of the car's layout: the body is child 1 here, and driverModel()
        // falls back to child 2.
        probe.targetCar = &engine::require(object().child(1), "child 1 (the car body)");
    }

    // A chaser released after the bail-out arrives as a dog or a cop.
    if (!object().compareTag(tags::kPlayer) && Gen::playerGamePlaySpawned) SpawnEnemyCharacter();
}

// With chaseOtherCars a random pick replaces even a preset target. Otherwise a preset target is
// kept, and the player's car is taken only once the run has started; until a target exists,
// targetPosition keeps its old value.
void ZelkCar::chooseFirstTarget() {
    if (chaseOtherCars) {
        ChooseTarget();
        return;
    }
    ZelkGameController* controller = gameController.get();
    if (!chaseTarget && controller && controller->gameStarted && controller->playerObject)
        chaseTarget = &controller->playerObject->object();
}

// Chasers keep their own health, rotateSpeed and damage; just the dead zone and speed are drawn
// here. The player's car takes its stats from Gen only when comingFromMainMenuFlag is set, else
// its own field values stand.
void ZelkCar::takeStats() {
    if (!isPlayer()) {
        // Chasers keep pace with the player's car, whatever their own template says.
        engine::Random& random = runtime().random();
        // A draw of 20 lets this chaser drive straight on until its target is more than 20 degrees
        // off its heading.
        chaseAngle = random.range(chaseAngleRange.x, chaseAngleRange.y);
        // With a player speed of 10 and the default variation of 2, a chaser gets between 10 and
        // 12, so it is not slower than the player's base speed.
        speed = Gen::playerCarSpeed + random.range(0.0f, speedVariation);
    } else if (Gen::comingFromMainMenuFlag) {
        health = Gen::playerCarHealth;
        speed = Gen::playerCarSpeed;
        rotateSpeed = Gen::playerCarRotateSpeed;
        damage = saturating::truncateToInt(Gen::playerCarDamage);
    }
}

// Unlike isPlayer(), this treats a missing controller as an error, so both ground probes,
// including the one in start(), depend on a controller in the scene.
int ZelkCar::groundMask() const {
    return engine::require(gameController.get(), "run controller in the scene").groundLayer;
}

}  // namespace Quorvath
