// The player car's two deaths: the bail-out (the driver on foot, police turned into dogs and
// cops, car-only pickups gone) and the driver's final death.
#include "game/race/ZelkCar.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/reflect/Resources.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/race/ZelkItem.hpp"
#include "game/util/AudioParts.hpp"
#include "game/util/Characters.hpp"
#include "game/util/HazardParts.hpp"

namespace Quorvath {

namespace {

constexpr const char* kFlyingBackDeathState = "Flying Back Death";
constexpr const char* kCrouchedWalkingState = "Crouched Walking";
constexpr const char* kPoliceCopMissingLine = "Prefab Police Cop not found in Resources folder!";
constexpr float kTurnAbout = 180;

// A template by resource path, without the loader's own error line when there is none.
engine::SceneObject* templateIfPresent(engine::Resources& resources, const std::string& path) {
    return resources.exists(path) ? resources.loadTemplate(path) : nullptr;
}

// Switches the first collider on `o` on or off; required.
void switchCollider(engine::SceneObject& o, bool on) {
    engine::require(o.getComponent<engine::Collider>(), "collider on the player's object").setEnabled(on);
}

}  // namespace

// The driver lies where he fell; the object stays in the scene for the game-over screen.
void ZelkCar::finalDeath() {
    deathEffect = nullptr;
    engine::require(object().getComponent<engine::BoxCollider>(), "box collider on the player's object")
        .setEnabled(false);
    engine::SceneObject& driver = engine::require(driverModel(), "driver model (child 2)");
    engine::require(driver.getComponent<engine::Animator>(), "animator on the driver model")
        .play(kFlyingBackDeathState);
    engine::Transform& tr = transform();
    engine::Vec3 euler = tr.eulerAngles();
    euler.y += kTurnAbout;
    tr.setEulerAngles(euler);
    FindAllEnemiesToSlowThem(tags::kEnemy);
    FindAllEnemiesToSlowThem(tags::kHumvee);
    speed = 0;
    Gen::playerDieFlag = true;
}

engine::SceneObject* ZelkCar::driverModel() const {
    if (engine::SceneObject* placed = driverModel_.get()) return placed;
    return object().child(2);
}

void ZelkCar::bailOut() {
    health = 1;
    Gen::playerGamePlaySpawned = true;
    Gen::allowGameOver = false;
    // Scheduled first, so the grace always ends even when a broken template stops the rest.
    invoke(kResetPlayerColliderCall, kBailOutGraceSeconds);
    switchCollider(object(), false);
    ZelkGameController& controller = engine::require(gameController.get(), "run controller in the scene");
    controller.DeActivateMissileButton();
    SpawnPlayerCharacter();
}

void ZelkCar::SpawnPlayerCharacter() {
    hazard_parts::copyEffectAt(*this, deathEffect, transform());

    const std::string& name = Gen::playerName;
    engine::SceneObject* character =
        engine::Resources::isSafeName(name)
            ? templateIfPresent(runtime().resources(), std::string(resource_folders::kPlayers) + name)
            : nullptr;
    characters::hideVehicleModel(object());
    if (character) driverModel_ = &characters::place(runtime(), object(), *character, characters::kDriverScale);
    else engine::log().error("Prefab '{}' not found in Resources folder!", name);

    SwitchAllEnemiesToCharacter(tags::kEnemy);
    SwitchAllEnemiesToCharacter(tags::kHumvee);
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
        runtime().instantiate(*effect, tr.position() + engine::Vec3{0, kEffectLift, 0}, tr.rotation());

    const characters::PoliceCharacter choice =
        characters::drawPoliceCharacter(runtime().random(), runtime().activeSceneName());
    engine::AudioSource& siren =
        engine::require(object().getComponent<engine::AudioSource>(), "audio source on the police actor");
    if (choice.dog) audio_parts::swapClipAndPlay(siren, resources.load<engine::AudioClip>(kPoliceDogSoundPath));
    else siren.mute = true;

    engine::SceneObject* character = templateIfPresent(resources, choice.templatePath);
    characters::hideVehicleModel(object());
    if (!character) {
        engine::log().error("{}", kPoliceCopMissingLine);
        return;
    }
    characters::place(runtime(), object(), *character, characters::kPoliceScale);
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
    if (!cop || cop->name() != characters::copCopyName(runtime().activeSceneName())) return;
    if (engine::Animator* animator = cop->getComponent<engine::Animator>()) animator->play(kCrouchedWalkingState);
}

void ZelkCar::ResetPlayerCollider() {
    // The grace ends even if the collider has gone missing; the error still shows.
    Gen::allowGameOver = true;
    switchCollider(object(), true);
}

void ZelkCar::RemoveAllUnneededItemsForPlayer() {
    for (engine::SceneObject* o : runtime().findAllWithTag(tags::kItem)) {
        if (ZelkItem* item = o->getComponent<ZelkItem>()) item->RemoveFromPayerCharacter();
    }
}

}  // namespace Quorvath
