// The run controller's power-ups: charges from pickups and reward grants, and the buttons that
// spend them (nitro, mines, missiles, wings).
#include "game/race/ZelkGameController.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/common/SharedNames.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/street/FlyManager.hpp"
#include "game/street/MissileManager.hpp"
#include "game/util/UiParts.hpp"

namespace Quorvath {

namespace {

using ui_parts::setActiveIf;

// The label of a power-up button: the first child of its first child.
engine::SceneObject* countLabel(engine::SceneObject& button) {
    engine::SceneObject* first = button.child(0);
    return first ? first->child(0) : nullptr;
}

}  // namespace

// ---- power-up charges --------------------------------------------------------------------------

void ZelkGameController::showCount(const engine::Ref<engine::SceneObject>& button, int count) {
    engine::SceneObject* b = button.get();
    if (!b) return;
    if (auto* label = countLabel(*b)) ui_parts::setTextOrLogError(*label, std::to_string(count));
    else engine::log().error("Power-up button \"{}\" has no count label", b->path());
}

void ZelkGameController::ActivateNosButton() {
    nosCount += 1;
    setActiveIf(nosButton, true);
    showCount(nosButton, nosCount);
}

void ZelkGameController::ActivateMineButton() {
    mineCount += 1;
    showCount(mineButton, mineCount);
    setActiveIf(mineButton, true);
}

void ZelkGameController::ActivateMissileButton() {
    missileCount += 1;
    if (missileButton && missileButton->activeSelf()) {
        showCount(missileButton, missileCount);
        return;
    }
    showCount(missileButton, missileCount);
    setActiveIf(missileButton, true);
    mountMissile();
}

// The missile sits on the car's mount point (second child, its first child), level and
// pointing along the world's forward axis whatever the car's heading.
void ZelkGameController::mountMissile() {
    engine::SceneObject* model = missileObestacle.get();
    if (!model) return;
    engine::SceneObject* player = runtime().findWithTag(tags::kPlayer);
    if (!player) {
        engine::log().error("No object tagged \"{}\" to mount the missile on", tags::kPlayer);
        return;
    }
    engine::SceneObject* second = player->child(1);
    engine::SceneObject* mount = second ? second->child(0) : nullptr;
    if (!mount) {
        engine::log().error("Car \"{}\" has no missile mount point", player->path());
        return;
    }
    engine::SceneObject& copy = runtime().instantiate(*model, mount);
    copy.transform().setLocalEulerAngles({0, 0, 0});
    copy.transform().setEulerAngles({0, 0, 0});
}

void ZelkGameController::ActivateWings() {
    FlyManager* wings = FlyManager::instance.get();
    if (!wings) {
        engine::log().warning("FlyManager missing: the wings are skipped");
        return;
    }
    wings->InstantiateAndScaleWings();
}

// ---- power-up buttons ----------------------------------------------------------------------------

void ZelkGameController::spendCharge(int& count, const engine::Ref<engine::SceneObject>& button) {
    count -= 1;
    showCount(button, count);
}

bool ZelkGameController::hideWhenSpent(int& count, const engine::Ref<engine::SceneObject>& button) {
    if (count > 0) return false;
    count = 0;
    setActiveIf(button, false);
    return true;
}

void ZelkGameController::NosButtonClicked() {
    // Every press boosts on its own: two presses within the boost make the car four times as fast.
    startRoutine(NitroBoost());
    spendCharge(nosCount, nosButton);
    hideWhenSpent(nosCount, nosButton);
}

engine::Routine ZelkGameController::NitroBoost() {
    engine::Ref<ZelkCar> car = playerObject;
    if (car) car->speed *= 2;
    co_await engine::waitSeconds(kNitroSeconds);
    // Halves whatever the speed is by now, so overlapping boosts unwind one by one.
    if (car) car->speed /= 2;
}

void ZelkGameController::MinButtonClicked() {
    spendCharge(mineCount, mineButton);
    if (engine::SceneObject* mine = mineObestacle.get()) {
        if (engine::SceneObject* player = runtime().findWithTag(tags::kPlayer)) {
            // On the street under the car, whatever its height; the car drives on and leaves it behind.
            const engine::Vec3 p = player->transform().position();
            runtime().instantiate(*mine, {p.x, 0, p.z}, engine::Quat{1, 0, 0, 0});
        } else {
            engine::log().error("No object tagged \"{}\" to drop the mine from", tags::kPlayer);
        }
    }
    hideWhenSpent(mineCount, mineButton);
}

void ZelkGameController::MissileButtonClicked() {
    spendCharge(missileCount, missileButton);
    if (MissileManager* missile = MissileManager::instance.get()) missile->FireMissile();
    else engine::log().warning("MissileManager missing: no missile is fired");
    if (hideWhenSpent(missileCount, missileButton)) return;
    engine::log().info("{}", kMissileButtonClickedLogLine);
    // The next shot's missile.
    mountMissile();
}

void ZelkGameController::DeActivateMissileButton() { setActiveIf(missileButton, false); }

}  // namespace Quorvath
