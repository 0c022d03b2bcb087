/*
 * Lays out one billboard per catalogue level under a common parent and slides that parent so the
 * wanted billboard comes into place. Set-up takes the level count, clones the template in a row
 * and jumps to the player's progress. Afterwards each frame turns a drag into currentOffset and
 * targetPosition, and then eases the parent toward that target. A jump writes the same two fields
 * but holds smoothTime at 0, so each call of SetTargetPostionForUser is paired with a delayed
 * ResetSmothTime that gives the smoothing back.
 */
#include "game/missions/MissionsSelectionMenuManager.hpp"

#include <algorithm>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/BillboardManager.hpp"
#include "game/missions/MissionsDB.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MissionsSelectionMenuManager);

void MissionsSelectionMenuManager::reflect(engine::TypeBuilder<MissionsSelectionMenuManager>& t) {
    t.field("billboardParent", &MissionsSelectionMenuManager::billboardParent)
        .field("billboardTemplate", &MissionsSelectionMenuManager::billboardTemplate)
        .field("numberOfLevels", &MissionsSelectionMenuManager::numberOfLevels)
        .field("billboardSpacing", &MissionsSelectionMenuManager::billboardSpacing)
        .field("spawnAxis", &MissionsSelectionMenuManager::spawnAxis)
        .field("swipeSensitivity", &MissionsSelectionMenuManager::swipeSensitivity)
        .field("smoothTime", &MissionsSelectionMenuManager::smoothTime)
        .field("totalStarsText", &MissionsSelectionMenuManager::totalStarsText);
    t.readOnly("billboards", &MissionsSelectionMenuManager::billboards)
        .readOnly("targetPosition", &MissionsSelectionMenuManager::targetPosition)
        .readOnly("velocity", &MissionsSelectionMenuManager::velocity)
        .readOnly("swipeStart", &MissionsSelectionMenuManager::swipeStart)
        .readOnly("currentOffset", &MissionsSelectionMenuManager::currentOffset)
        .readOnly("smoothTimetemp", &MissionsSelectionMenuManager::smoothTimetemp);
    // The two names given as constants are the same ones passed to invoke(), so the registered and
    // the scheduled name cannot drift apart.
    t.method("ActivateMyBillbaordParent", &MissionsSelectionMenuManager::ActivateMyBillbaordParent)
        .method("SetTargetPostionForUser", &MissionsSelectionMenuManager::SetTargetPostionForUser)
        .method(kResetSmothTime, &MissionsSelectionMenuManager::ResetSmothTime)
        .method("GenerateBillboards", &MissionsSelectionMenuManager::GenerateBillboards)
        .method(kFillTotalStars, &MissionsSelectionMenuManager::FillTotalStars);
}

engine::Vec3 MissionsSelectionMenuManager::axisUnit(Axis axis) {
    switch (axis) {
        case Axis::Y:
            return {0, 1, 0};
        case Axis::Z:
            return {0, 0, 1};
        case Axis::X:
            break;
    }
    // X leaves the switch instead of returning, so a stored value outside the enum also ends up on
    // the X axis.
    return {1, 0, 0};
}

// Returns a reference into the caller's vector, so assigning to the result changes one coordinate
// and keeps the other two.
float& MissionsSelectionMenuManager::axisComponent(engine::Vec3& v) const {
    switch (spawnAxis) {
        case Axis::Y:
            return v.y;
        case Axis::Z:
            return v.z;
        case Axis::X:
            break;
    }
    return v.x;
}

// ---- set-up -----------------------------------------------------------------------------------------

void MissionsSelectionMenuManager::start() {
    // 1.
    MissionsDB* db = MissionsDB::instance.get();
    if (!db) engine::log().error("No mission catalogue: the carousel has no billboards");
    numberOfLevels = db ? static_cast<int>(db->levelMissions.size()) : 0;
    // 2-5.
    if (billboardParent) targetPosition = billboardParent->transform().localPosition();
    // Needs numberOfLevels, set above. The jump that follows overwrites just the axis coordinate
    // of targetPosition, so the parent's position must already have been copied into it.
    GenerateBillboards();
    SetTargetPostionForUser();
    invoke(kResetSmothTime, kResetSmoothDelay);
}

void MissionsSelectionMenuManager::GenerateBillboards() {
    MissionsDB* db = MissionsDB::instance.get();
    engine::SceneObject* parent = billboardParent.get();
    engine::SceneObject* original = billboardTemplate.get();
    if (!db || !parent || !original) {
        // Logged only with a catalogue present, because start() has already reported a missing
        // one.
        if (db) engine::log().error("The carousel needs its billboard parent and template: no billboards");
        return;
    }
    // The template's own position is the origin of the row: with spacing 5 on X, the billboard at
    // index 3 stands 15 units further along X than the template.
    const engine::Vec3 step = axisUnit(spawnAxis) * billboardSpacing;
    const engine::Vec3 at = original->transform().localPosition();
    const engine::Quat turn = original->transform().localRotation();
    for (int i = 0; i < numberOfLevels; ++i) {
        // 1-2.
        engine::SceneObject& copy = runtime().instantiate(*original, parent);
        copy.transform().setLocalPosition(at + step * static_cast<float>(i));
        copy.transform().setLocalRotation(turn);
        // 3-4.
        const LevelMissions* level = db->level(i);
        // Billboards show a number counted from 1, except the last, which shows its level's own
        // name: of 121 levels, index 0 reads "1" and index 120 reads its levelName.
        const std::string name = i == numberOfLevels - 1 && level ? level->levelName : std::to_string(i + 1);
        if (auto* billboard = copy.getComponent<BillboardManager>()) {
            billboard->FillMyData(i, name, level && level->opened, db->GetCompletedMissionsCount(i));
            // A new billboard shows the menu's current theme; later changes pop it in.
            billboard->ShowThemeArt(Gen::theme);
        }
        // 5.
        billboards.emplace_back(&copy);
    }
    invoke(kFillTotalStars, kTotalStarsDelay);
}

void MissionsSelectionMenuManager::FillTotalStars() {
    engine::Text* label = totalStarsText.get();
    if (!label) return;
    if (engine::SceneObject* holder = label->object().parent()) holder->setActive(true);
    MissionsDB* db = MissionsDB::instance.get();
    label->text = std::to_string(db ? db->GetTotolStars() : 0);
}

// ---- jumps --------------------------------------------------------------------------------------------

void MissionsSelectionMenuManager::ActivateMyBillbaordParent() {
    if (billboardParent) billboardParent->setActive(true);
    SetTargetPostionForUser();
    invoke(kResetSmothTime, kResetSmoothDelay);
}

void MissionsSelectionMenuManager::SetTargetPostionForUser() {
    // 1. A second jump before the first has ended keeps the smoothing time saved by the first:
    //    saving the held 0 would leave the carousel without smoothing for good.
    if (!jumping_) smoothTimetemp = smoothTime;
    jumping_ = true;
    smoothTime = 0;
    // 2-3. Not clamped to the swipe range.
    MissionsDB* db = MissionsDB::instance.get();
    const int count = db ? db->playerCurrentBillboardMission : 0;
    // The parent moves against the row: spacing 5 and a count of 3 give -15, which cancels the 15
    // units by which the billboard at index 3 is offset from the template.
    currentOffset = -(billboardSpacing * static_cast<float>(count));
    axisComponent(targetPosition) = currentOffset;
}

void MissionsSelectionMenuManager::ResetSmothTime() {
    // Without a held jump there is nothing to restore. This lets a second scheduled call pass
    // without overwriting smoothTime with an old saved value.
    if (!jumping_) return;
    smoothTime = smoothTimetemp;
    jumping_ = false;
}

// ---- every frame ----------------------------------------------------------------------------------------

void MissionsSelectionMenuManager::frame() {
    // The swipe goes first, so the movement below already uses this frame's target.
    HandleSwipeNavigation();
    SmoothMovement();
}

void MissionsSelectionMenuManager::HandleSwipeNavigation() {
    const engine::Input* input = runtime().service<engine::Input>();
    if (!input) return;
    // 1.
    if (input->pointerDown()) {
        swipeStart = input->pointerPosition();
        return;
    }
    // After release the target stays where the last drag left it, and SmoothMovement keeps gliding
    // the parent there.
    if (!input->pointerHeld()) return;
    // 2.1. Pixels times the frame time, as the carousel has always moved: the same swipe moves
    //      it less at a higher frame rate.
    const engine::Vec2 pointer = input->pointerPosition();
    // With sensitivity 1, a pointer going from x 600 to 500 in a frame of 0.02 s adds 100 * 0.02 =
    // 2 to the offset.
    currentOffset += (swipeStart.x - pointer.x) * swipeSensitivity * runtime().time().deltaTime;
    // 2.2.
    const float lowest = -billboardSpacing * static_cast<float>(std::max(numberOfLevels - 1, 0));
    // 121 levels at spacing 5 allow -600 to 0. The max above keeps the lower bound at 0 for an
    // empty catalogue; a negative spacing would put the bounds in the wrong order, which
    // std::clamp does not permit.
    currentOffset = std::clamp(currentOffset, lowest, 0.0f);
    // 2.3-2.4.
    if (billboardParent) targetPosition = billboardParent->transform().localPosition();
    axisComponent(targetPosition) = currentOffset;
    // Moving the start along makes each frame count only the movement since the previous one.
    swipeStart = pointer;
}

// The velocity field carries the smoothing state from frame to frame, so it must not be reset
// between calls. On the Z axis the result is capped after smoothing: a z of -5 becomes
// MinZPosition, while targetPosition keeps its uncapped value.
void MissionsSelectionMenuManager::SmoothMovement() {
    engine::SceneObject* parent = billboardParent.get();
    if (!parent) return;
    // 1.
    engine::Vec3 p = engine::smoothDamp(parent->transform().localPosition(), targetPosition, velocity, smoothTime,
                                        runtime().time().deltaTime);
    // 2.
    if (spawnAxis == Axis::Z && p.z > MinZPosition) p.z = MinZPosition;
    parent->transform().setLocalPosition(p);
}

}  // namespace Quorvath
