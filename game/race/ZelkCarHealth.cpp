// The vehicle actor's contact damage, health and death: the exchange between touching actors,
// the health bars and display, the chaser's spin-out and removal, and the run's end.
#include "game/race/ZelkCar.hpp"

#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/util/AnimationParts.hpp"
#include "game/util/HazardParts.hpp"
#include "game/util/UiParts.hpp"

namespace Quorvath {

namespace {

// The gunners' bullets hurt the player through the contact exchange but make no noise about it.
constexpr const char* kHumveeBulletName = "Humvee Bullet(Clone)";
constexpr const char* kHelicopterBulletName = "Helicopter Bullet(Clone)";

constexpr float kSpinOutTarget = -10;  // the spin-out steers toward forward * -10 from the origin
constexpr int kSpinOutLeanMin = 100, kSpinOutLeanMax = 300;
constexpr int kSpinOutDriftMin = 100, kSpinOutDriftMax = 150;
constexpr float kSpinOutLongest = 0.8f;  // seconds of game time before "Die"

bool isPolice(const engine::SceneObject& o) { return o.compareTag(tags::kEnemy) || o.compareTag(tags::kHumvee); }

bool isGunnerBullet(const engine::SceneObject& o) {
    return o.name() == kHumveeBulletName || o.name() == kHelicopterBulletName;
}

}  // namespace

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

    if (object().compareTag(tags::kPlayer) && isGunnerBullet(other)) return;
    engine::log().info("{}", other.name());
    if (health - static_cast<float>(damage) > 0) hazard_parts::copyEffectAt(*this, hitEffect, transform());
}

void ZelkCar::ChangeHealth(float changeValue) {
    health += changeValue;
    if (health > healthMax) health = healthMax;
    if (healthBar) engine::require(healthBarFill.get(), "fill image of the health bar").setFillAmount(healthFraction());
    if (changeValue < 0 && isPlayer()) animation_parts::shakeCameraRig();

    if (health <= 0) {
        ZelkCar* player = gameController ? gameController->playerObject.get() : nullptr;
        if (player && player != this) DelayedDie();
        else dieGuarded();
        // Right after the car's first death the driver is in his grace: no game over.
        if (!Gen::allowGameOver && Gen::playerGamePlaySpawned && object().compareTag(tags::kPlayer)) return;
        if (isPlayer()) SendGameOver();
    }
    if (isPlayer()) refreshHealthDisplay();
}

void ZelkCar::dieGuarded() {
    engine::Lifecycle::guarded(*this, kDieCall, [this] { Die(); });
}

void ZelkCar::SendGameOver() {
    ZelkGameController& controller = engine::require(gameController.get(), "run controller in the scene");
    runtime().sendMessage(controller.object(), messages::kGameOver, engine::Value{kGameOverDelay}, true);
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
    if (!Gen::playerGamePlaySpawned && object().compareTag(tags::kPlayer)) {
        bailOut();
        return;
    }
    // A chaser dies once: a second "Die" before its removal neither shows nor counts again.
    if (removed_) return;
    showDeathEffect();
    // A gunner's bullet carries a vehicle actor for the contact exchange; its end is no police loss.
    if (Gen::GameMode == game_modes::kMissions && !object().compareTag(tags::kPlayer) && !isGunnerBullet(object()))
        reportDestroyedPolice();
    if (object().compareTag(tags::kPlayer)) {
        finalDeath();
        return;
    }
    removed_ = true;
    runtime().destroy(object());
}

void ZelkCar::showDeathEffect() {
    if (emenyCharacterFlag) return;  // dogs and cops vanish without an effect
    engine::Transform& tr = transform();
    if (object().compareTag(tags::kPlayer)) {
        engine::SceneObject& effect = engine::require(runtime().resources().loadTemplate(kPlayerDeathEffectPath),
                                                      "template \"Effects/Player Death Effect\"");
        runtime().instantiate(effect, tr.position() + engine::Vec3{0, kEffectLift, 0}, tr.rotation());
    } else {
        hazard_parts::copyEffectAt(*this, deathEffect, tr);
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

float ZelkCar::healthFraction() const { return healthMax > 0 ? health / healthMax : 0; }

void ZelkCar::refreshHealthDisplay() {
    engine::SceneObject* display = gameController ? gameController->healthCanvas.get() : nullptr;
    if (!display) return;
    if (engine::SceneObject* full = display->childNamed("Full")) ui_parts::setFill(*full, healthFraction());
    if (engine::SceneObject* text = display->childNamed("Text")) ui_parts::setText(*text, fmt::format("{}", health));
    animation_parts::playAnimation(*display);
}

}  // namespace Quorvath
