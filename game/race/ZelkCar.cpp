#include "game/race/ZelkCar.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Euler.hpp"
#include "engine/math/Interpolate.hpp"
#include "engine/math/Rounding.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/race/CharacterModel.hpp"
#include "game/race/Gen.hpp"
#include "game/race/PoliceCharacterChoice.hpp"
#include "game/race/ReflectionProbeFollower.hpp"
#include "game/race/ZelkItem.hpp"
#include "game/race/RunControllerUi.hpp"
#include "game/race/ZelkCarParts.hpp"
#include "game/race/ZelkObstacle.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkCar);

namespace {

constexpr const char* kBaseChild = "Base";
constexpr const char* kHealthBarChild = "HealthBar";
constexpr const char* kHealthBarFillPath = "HealthBar/Empty/Full";
constexpr const char* kWheelObjectChild = "WheelObject";
constexpr const char* kSkidState = "Skid";
constexpr const char* kMoveState = "Move";
constexpr const char* kEmissionColor = "_EmissionColor";

constexpr float kGroundProbeHeight = 10;    // DetectGround's ray starts this far above the actor
constexpr float kGroundProbeLength = 20;
constexpr float kGroundClearance = 0.1f;    // the actor sits this far above the ground hit
constexpr float kAheadProbeHeight = 5;      // the look-ahead ray starts 5 above, one unit ahead
constexpr float kAheadProbeLength = 100;
constexpr float kWhiskerHeight = 0.2f;
constexpr float kHardTurnWheelSpin = 20;    // wheel degrees per unit of speed in a hard turn
constexpr float kWheelSpin = 30;
constexpr float kFrontWheelSteerRate = 10;
constexpr float kShakeFrequency = 50;       // hurt shake of "Base": sin(time * 50) * 50 degrees
constexpr float kShakeAmplitude = 50;
const engine::Vec3 kDriftPoseRight{0, 52, 10};
const engine::Vec3 kDriftPoseLeft{0, -52, -10};
const engine::Color kBlinkDark{0, 0, 0, 1};

// The gunners' bullets hurt the player through the contact exchange but make no noise about it.
constexpr const char* kHumveeBulletName = "Humvee Bullet(Clone)";
constexpr const char* kHelicopterBulletName = "Helicopter Bullet(Clone)";
constexpr const char* kFlyingBackDeathState = "Flying Back Death";
constexpr const char* kCrouchedWalkingState = "Crouched Walking";
constexpr const char* kPoliceCopMissingLine = "Prefab Police Cop not found in Resources folder!";

constexpr float kSpinOutTarget = -10;      // the spin-out steers toward forward * -10 from the origin
constexpr int kSpinOutLeanMin = 100, kSpinOutLeanMax = 300;
constexpr int kSpinOutDriftMin = 100, kSpinOutDriftMax = 150;
constexpr float kSpinOutLongest = 0.8f;    // seconds of game time before "Die"
const engine::Vec3 kEffectLift{0, 0.5f, 0};  // player death and police spawn effects sit a bit higher
constexpr float kTurnAbout = 180;

bool isPolice(const engine::SceneObject& o) {
    return o.compareTag(ZelkCar::kEnemyTag) || o.compareTag(ZelkCar::kHumveeTag);
}

bool isGunnerBullet(const engine::SceneObject& o) {
    return o.name() == kHumveeBulletName || o.name() == kHelicopterBulletName;
}

// A template by resource path, without the loader's own error line when there is none.
engine::SceneObject* templateIfPresent(engine::Resources& resources, const std::string& path) {
    return resources.exists(path) ? resources.loadTemplate(path) : nullptr;
}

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

// Toward zero, saturating at the int range (NaN gives 0).
int truncateToInt(float v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(v)), lo, hi));
}

engine::SceneObject& requireChild(engine::SceneObject& o, const char* name, const char* what) {
    return engine::require(o.childNamed(name), what);
}

}  // namespace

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

bool ZelkCar::isPlayer() const {
    ZelkGameController* controller = gameController.get();
    return controller && controller->playerObject.get() == this;
}

void ZelkCar::start() {
    thisTransform = &object();
    if (!gameController) gameController = runtime().findObjectOfType<ZelkGameController>();

    chooseFirstTarget();
    lookAtGroundAhead();
    takeStats();

    if (engine::SceneObject* bar = object().childNamed(kHealthBarChild)) {
        healthBar = bar;
        healthBarFill = engine::require(car_parts::fillImage(object().find(kHealthBarFillPath)),
                                        "fill image under \"HealthBar/Empty/Full\"");
    }
    healthMax = health;
    ChangeHealth(0);

    meshRenderer = object().getComponentInChildren<engine::MeshRenderer>();
    car_parts::findAnimator(object(), thisAnimator);

    if (object().compareTag(kPlayerTag)) {
        // The probe follows the car body so reflections are captured where the car is.
        ReflectionProbeFollower& probe = engine::require(ReflectionProbeFollower::instance.get(),
                                                         "reflection probe follower in the scene");
        probe.targetCar = &engine::require(object().child(1), "child 1 (the car body)");
    }

    // A chaser released after the bail-out arrives as a dog or a cop.
    if (!object().compareTag(kPlayerTag) && Gen::playerGamePlaySpawned) SpawnEnemyCharacter();
}

void ZelkCar::chooseFirstTarget() {
    if (chaseOtherCars) {
        ChooseTarget();
        return;
    }
    ZelkGameController* controller = gameController.get();
    if (!chaseTarget && controller && controller->gameStarted && controller->playerObject)
        chaseTarget = &controller->playerObject->object();
}

void ZelkCar::lookAtGroundAhead() {
    engine::Transform& tr = transform();
    const engine::Vec3 origin = tr.position() + engine::kUp * kAheadProbeHeight + tr.forward();
    if (auto hit = car_parts::groundRay(origin, groundMask(), kAheadProbeLength)) forwardPoint = hit->point;
    requireChild(object(), kBaseChild, "child \"Base\"").transform().lookAt(forwardPoint, engine::kUp);
}

void ZelkCar::takeStats() {
    if (!isPlayer()) {
        // Chasers keep pace with the player's car, whatever their own template says.
        engine::Random& random = runtime().random();
        chaseAngle = random.range(chaseAngleRange.x, chaseAngleRange.y);
        speed = Gen::playerCarSpeed + random.range(0.0f, speedVariation);
    } else if (Gen::comingFromMainMenuFlag) {
        health = Gen::playerCarHealth;
        speed = Gen::playerCarSpeed;
        rotateSpeed = Gen::playerCarRotateSpeed;
        damage = truncateToInt(Gen::playerCarDamage);
    }
}

int ZelkCar::groundMask() const {
    return engine::require(gameController.get(), "run controller in the scene").groundLayer;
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
    const engine::Vec3 origin =
        tr.position() + engine::kUp * kWhiskerHeight + tr.right() * (side * detectAngle * 0.5f);
    engine::SceneObject* hit = car_parts::whiskerRay(origin, tr.forward(), detectDistance);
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
    for (const auto& material : renderer->materials())
        if (material) material->setColor(kEmissionColor, c);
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
    engine::Transform& base = requireChild(object(), kBaseChild, "child \"Base\"").transform();
    const float shake =
        hurtDelayCount * std::sin(static_cast<float>(runtime().time().time) * kShakeFrequency) * kShakeAmplitude;
    const float baseYaw = interpolateAngle(base.localEulerAngles().y, driftAngle * v + shake, dt);
    base.setLocalEulerAngles({rightAngle, baseYaw, 0});

    // 4. Lean.
    if (engine::SceneObject* body = chassis.get()) {
        engine::Transform& c = body->transform();
        c.setLocalEulerAngles({0, 0, interpolateAngle(c.localEulerAngles().z, leanAngle * v, dt)});
    }

    // 5. Animator state.
    if (thisAnimator)
        car_parts::playState(*thisAnimator, driftEffectFlag && driftTimer >= driftDelaySeconds ? kSkidState : kMoveState);

    // 6. Wheels: the front ones steer, all of them spin with the speed.
    const float spin = speed * (hardTurn ? kHardTurnWheelSpin : kWheelSpin) * dt;
    for (index = 0; index < static_cast<int>(wheels.size()); ++index) {
        engine::SceneObject& wheel = engine::require(wheels[static_cast<size_t>(index)].get(), "wheels entry");
        if (index < frontWheels) {
            engine::Transform& w = wheel.transform();
            w.setLocalEulerAngles(
                {0, interpolateAngle(w.localEulerAngles().y, driftAngle * v, kFrontWheelSteerRate * dt), 0});
        }
        requireChild(wheel, kWheelObjectChild, "child \"WheelObject\" of a wheel").transform().rotate({spin, 0, 0});
    }
}

void ZelkCar::DetectGround() {
    engine::Transform& tr = transform();
    const int mask = groundMask();

    const engine::Vec3 above = tr.position() + engine::kUp * kGroundProbeHeight;
    groundHitInfo = {};
    if (auto hit = car_parts::groundRay(above, mask, kGroundProbeLength)) {
        groundHitInfo = *hit;
        const engine::Vec3 p = tr.position();
        tr.setPosition({p.x, hit->point.y + kGroundClearance, p.z});
    }

    const engine::Vec3 ahead = tr.position() + engine::kUp * kAheadProbeHeight + tr.forward();
    if (auto hit = car_parts::groundRay(ahead, mask, kAheadProbeLength)) forwardPoint = hit->point;

    requireChild(object(), kBaseChild, "child \"Base\"").transform().lookAt(forwardPoint, engine::kUp);
}

// ---- contact damage, health and death ----------------------------------------------------------

void ZelkCar::triggerStay(engine::Collider& otherCollider) {
    engine::SceneObject& other = otherCollider.object();
    // Once the driver is on foot the police leave each other alone.
    if (Gen::playerGamePlaySpawned && isPolice(object()) && isPolice(other)) return;
    if (hurtDelayCount > 0) return;
    ZelkCar* otherCar = other.getComponent<ZelkCar>();
    if (!otherCar) return;

    // The cooldown limits how often this actor deals damage, not how often it takes it.
    hurtDelayCount = hurtDelay;
    otherCar->ChangeHealth(-static_cast<float>(damage));

    if (object().compareTag(kPlayerTag) && isGunnerBullet(other)) return;
    engine::log().info("{}", other.name());
    if (health - static_cast<float>(damage) > 0 && hitEffect)
        runtime().instantiate(*hitEffect, transform().position(), transform().rotation());
}

void ZelkCar::ChangeHealth(float changeValue) {
    health += changeValue;
    if (health > healthMax) health = healthMax;
    if (healthBar) car_parts::setFill(engine::require(healthBarFill.get(), "fill image of the health bar"), healthFraction());
    if (changeValue < 0 && isPlayer()) car_parts::shakeCameraRig();

    if (health <= 0) {
        ZelkCar* player = gameController ? gameController->playerObject.get() : nullptr;
        if (player && player != this) DelayedDie();
        else dieGuarded();
        // Right after the car's first death the driver is in his grace: no game over.
        if (!Gen::allowGameOver && Gen::playerGamePlaySpawned && object().compareTag(kPlayerTag)) return;
        if (isPlayer()) SendGameOver();
    }
    if (isPlayer()) refreshHealthDisplay();
}

void ZelkCar::dieGuarded() {
    engine::Lifecycle::guarded(*this, kDieCall, [this] { Die(); });
}

void ZelkCar::SendGameOver() {
    ZelkGameController& controller = engine::require(gameController.get(), "run controller in the scene");
    runtime().sendMessage(controller.object(), kGameOverMessage, engine::Value{kGameOverDelay}, true);
    runtime().setTimeScale(kGameOverTimeScale);
}

void ZelkCar::DelayedDie() {
    // The wheels go with the chassis so they lean and swing with it; without one they stay put.
    engine::SceneObject* body = chassis.get();
    for (index = 0; index < static_cast<int>(wheels.size()); ++index)
        engine::require(wheels[static_cast<size_t>(index)].get(), "wheels entry").setParent(body, true);
    targetPosition = transform().forward() * kSpinOutTarget;
    engine::Random& random = runtime().random();
    leanAngle = static_cast<float>(random.range(kSpinOutLeanMin, kSpinOutLeanMax));
    driftAngle = static_cast<float>(random.range(kSpinOutDriftMin, kSpinOutDriftMax));
    invoke(kDieCall, random.range(0.0f, kSpinOutLongest));
}

void ZelkCar::Die() {
    if (!Gen::playerGamePlaySpawned && object().compareTag(kPlayerTag)) {
        bailOut();
        return;
    }
    // A chaser dies once: a second "Die" before its removal neither shows nor counts again.
    if (removed_) return;
    showDeathEffect();
    if (Gen::GameMode == 1 && !object().compareTag(kPlayerTag)) reportDestroyedPolice();
    if (object().compareTag(kPlayerTag)) {
        finalDeath();
        return;
    }
    removed_ = true;
    runtime().destroy(object());
}

void ZelkCar::showDeathEffect() {
    if (emenyCharacterFlag) return;  // dogs and cops vanish without an effect
    engine::Transform& tr = transform();
    if (object().compareTag(kPlayerTag)) {
        engine::SceneObject& effect = engine::require(runtime().resources().loadTemplate(kPlayerDeathEffectPath),
                                                      "template \"Effects/Player Death Effect\"");
        runtime().instantiate(effect, tr.position() + kEffectLift, tr.rotation());
    } else if (engine::SceneObject* effect = deathEffect.get()) {
        runtime().instantiate(*effect, tr.position(), tr.rotation());
    }
}

void ZelkCar::reportDestroyedPolice() const {
    GamePlayMissionsDetector* tracker = GamePlayMissionsDetector::instance.get();
    if (!tracker) {
        engine::log().warning("GamePlayMissionsDetector missing: a destroyed police vehicle is not counted");
        return;
    }
    tracker->UpdateMissionsCount(Mission::MissionType::DestroyPolice, 1);
}

// The driver lies where he fell; the object stays in the scene for the game-over screen.
void ZelkCar::finalDeath() {
    deathEffect = nullptr;
    car_parts::switchOffBoxCollider(object());
    engine::SceneObject& driver = engine::require(driverModel(), "driver model (child 2)");
    car_parts::playState(engine::require(driver.getComponent<engine::Animator>(), "animator on the driver model"),
                         kFlyingBackDeathState);
    engine::Transform& tr = transform();
    engine::Vec3 euler = tr.eulerAngles();
    euler.y += kTurnAbout;
    tr.setEulerAngles(euler);
    FindAllEnemiesToSlowThem(kEnemyTag);
    FindAllEnemiesToSlowThem(kHumveeTag);
    speed = 0;
    Gen::playerDieFlag = true;
}

engine::SceneObject* ZelkCar::driverModel() const {
    if (engine::SceneObject* placed = driverModel_.get()) return placed;
    return object().child(2);
}

// ---- bail-out and police characters -------------------------------------------------------------

void ZelkCar::bailOut() {
    health = 1;
    Gen::playerGamePlaySpawned = true;
    Gen::allowGameOver = false;
    // Scheduled first, so the grace always ends even when a broken template stops the rest.
    invoke(kResetPlayerColliderCall, kBailOutGraceSeconds);
    car_parts::switchCollider(object(), false);
    ZelkGameController& controller = engine::require(gameController.get(), "run controller in the scene");
    controller.DeActivateMissileButton();
    SpawnPlayerCharacter();
}

void ZelkCar::SpawnPlayerCharacter() {
    engine::Transform& tr = transform();
    if (engine::SceneObject* effect = deathEffect.get()) runtime().instantiate(*effect, tr.position(), tr.rotation());

    const std::string& name = Gen::playerName;
    engine::SceneObject* character =
        engine::Resources::isSafeName(name)
            ? templateIfPresent(runtime().resources(), std::string(kPlayerPrefabsFolder) + name)
            : nullptr;
    CharacterModel::hideVehicleModel(object());
    if (character)
        driverModel_ = &CharacterModel::place(runtime(), object(), *character, CharacterModel::kDriverScale);
    else
        engine::log().error("Prefab '{}' not found in Resources folder!", name);

    SwitchAllEnemiesToCharacter(kEnemyTag);
    SwitchAllEnemiesToCharacter(kHumveeTag);
    RemoveAllUnneededItemsForPlayer();
}

void ZelkCar::SwitchAllEnemiesToCharacter(const std::string& tag) {
    for (engine::SceneObject* o : runtime().findAllWithTag(tag)) {
        ZelkCar* car = o->getComponent<ZelkCar>();
        if (!car) {
            engine::log().warning("{} carries no ZelkCar: it cannot turn into a police character", o->name());
            continue;
        }
        // One broken police template must not stop the others or the rest of the bail-out.
        engine::Lifecycle::guarded(*car, "SpawnEnemyCharacter", [car] { car->SpawnEnemyCharacter(); });
    }
}

void ZelkCar::SpawnEnemyCharacter() {
    if (Gen::playerDieFlag) SlowMe();

    engine::Resources& resources = runtime().resources();
    engine::Transform& tr = transform();
    if (engine::SceneObject* effect = resources.loadTemplate(kPoliceSpawnEffectPath))
        runtime().instantiate(*effect, tr.position() + kEffectLift, tr.rotation());

    const PoliceCharacterChoice choice = PoliceCharacterChoice::draw(runtime().random(), runtime().activeSceneName());
    engine::AudioSource& siren = car_parts::audioSource(object());
    if (choice.dog) car_parts::playClip(siren, resources.load<engine::AudioClip>(kPoliceDogSoundPath));
    else car_parts::mute(siren);

    engine::SceneObject* character = templateIfPresent(resources, choice.templatePath);
    CharacterModel::hideVehicleModel(object());
    if (!character) {
        engine::log().error("{}", kPoliceCopMissingLine);
        return;
    }
    CharacterModel::place(runtime(), object(), *character, CharacterModel::kPoliceScale);
    emenyCharacterFlag = true;
}

void ZelkCar::FindAllEnemiesToSlowThem(const std::string& tag) {
    for (engine::SceneObject* o : runtime().findAllWithTag(tag)) {
        if (ZelkCar* car = o->getComponent<ZelkCar>()) car->SlowMe();
        else engine::log().warning("{} carries no ZelkCar: it cannot be slowed", o->name());
    }
}

void ZelkCar::SlowMe() {
    speed = kPoliceWalkSpeed;
    // Only a cop crouch-walks; a dog keeps its run.
    engine::SceneObject* cop = object().childCount() >= 4 ? object().child(3) : nullptr;
    if (!cop || cop->name() != PoliceCharacterChoice::copCopyName(runtime().activeSceneName())) return;
    if (engine::Animator* animator = cop->getComponent<engine::Animator>()) car_parts::playState(*animator, kCrouchedWalkingState);
}

void ZelkCar::ResetPlayerCollider() {
    // The grace ends even if the collider has gone missing; the error still shows.
    Gen::allowGameOver = true;
    car_parts::switchCollider(object(), true);
}

void ZelkCar::RemoveAllUnneededItemsForPlayer() {
    for (engine::SceneObject* o : runtime().findAllWithTag(kItemTag)) {
        if (ZelkItem* item = o->getComponent<ZelkItem>()) item->RemoveFromPayerCharacter();
    }
}

float ZelkCar::healthFraction() const { return healthMax > 0 ? health / healthMax : 0; }

void ZelkCar::refreshHealthDisplay() {
    engine::SceneObject* display = gameController ? gameController->healthCanvas.get() : nullptr;
    if (!display) return;
    if (engine::SceneObject* full = display->childNamed("Full"))
        if (engine::Image* image = car_parts::fillImage(full)) car_parts::setFill(*image, healthFraction());
    if (engine::SceneObject* text = display->childNamed("Text")) car_parts::showNumber(*text, health);
    RunControllerUi::playAnimation(*display);
}

}  // namespace Quorvath
