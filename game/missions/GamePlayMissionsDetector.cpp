/*
 * Follows the missions of one race from binding to saving. created() settles the game mode and in
 * free mode tears the tracker down; otherwise start() binds the level chosen by Gen::missionIndex
 * and fills the rows. Counts then arrive in two ways, pushed through UpdateMissionsCount or pulled
 * from the distance calculator in frame(), and both end in CheckMissionDone, which marks
 * completion directly in the MissionsDB record. SaveCurrentMissionProgress must come after the
 * counting, because nothing earlier in this class writes to the store. One row index, 0 to 2, ties
 * together a row's label, count, text and mission.
 */
#include "game/missions/GamePlayMissionsDetector.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/race/CarDistanceCalculator.hpp"
#include "game/race/ZelkGameController.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(GamePlayMissionsDetector);

void GamePlayMissionsDetector::reflect(engine::TypeBuilder<GamePlayMissionsDetector>& t) {
    // The three row strings, bound_ and allDoneSent_ are not registered: they are working state,
    // filled in while the tracker runs.
    t.field("missionsGameModeFlag", &GamePlayMissionsDetector::missionsGameModeFlag)
        .field("freeGameModeFlag", &GamePlayMissionsDetector::freeGameModeFlag)
        .field("audioSource", &GamePlayMissionsDetector::audioSource)
        .field("starSound1", &GamePlayMissionsDetector::starSound1)
        .field("starSound2", &GamePlayMissionsDetector::starSound2)
        .field("goldStarSprite", &GamePlayMissionsDetector::goldStarSprite)
        .field("missionTexts", &GamePlayMissionsDetector::missionTexts)
        .field("missionCounts", &GamePlayMissionsDetector::missionCounts)
        .field("missions", &GamePlayMissionsDetector::missions)
        .field("currentLevelIndex", &GamePlayMissionsDetector::currentLevelIndex)
        .field("missionsLocalsDB", &GamePlayMissionsDetector::missionsLocalsDB)
        .field("zelkGameController", &GamePlayMissionsDetector::zelkGameController);
    t.method("SaveCurrentMissionProgress", &GamePlayMissionsDetector::SaveCurrentMissionProgress)
        .method("PlayStarSound", &GamePlayMissionsDetector::PlayStarSound);
}

namespace {

constexpr int kFreeMode = 0;
constexpr int kMissionsMode = 1;
// Positions among the children of a label's parent. Reordering the row in the scene without
// changing these makes rowImage pick another child or find no image.
constexpr int kStarChild = 1;
constexpr int kIconChild = 2;

}  // namespace

void GamePlayMissionsDetector::created() {
    instance = this;
    audioSource = object().getComponent<engine::AudioSource>();

    // The test switches overwrite the global choice before the mode is tested below, so they also
    // decide whether this object survives.
    if (missionsGameModeFlag) {
        Gen::GameMode = kMissionsMode;
        Gen::missionIndex = 0;
        Gen::theme = 0;
    }
    if (freeGameModeFlag) {
        Gen::GameMode = kFreeMode;
        Gen::playerCarSpeed = kTestFreeModeSpeed;
    }
    if (Gen::GameMode != kFreeMode) return;

    // Free mode has no missions: the tracker and its panel go.
    if (!missionTexts.empty())
        if (engine::Text* label = missionTexts.front().get())
            if (engine::SceneObject* row = label->object().parent())
                if (engine::SceneObject* panel = row->parent()) runtime().destroy(*panel);
    runtime().destroy(object());
}

void GamePlayMissionsDetector::start() {
    // Leaves bound_ false in free mode, which keeps both counting paths idle.
    if (Gen::GameMode == kFreeMode) return;
    InitializeUI();
}

// ---- binding ------------------------------------------------------------------------------------

void GamePlayMissionsDetector::InitializeUI() {
    MissionsDB* db = MissionsDB::instance.get();
    // level() gives null for an index outside the catalogue, so a bad Gen::missionIndex ends in
    // the error below and leaves the tracker unbound.
    LevelMissions* lv = db ? db->level(Gen::missionIndex) : nullptr;
    if (!db) {
        engine::log().warning("MissionsDB missing: the missions of level {} are not tracked", Gen::missionIndex);
        return;
    }
    // The rows are later read without a size check, so a shorter list is refused here. The
    // placeholder level, which has no missions, stops at this point too.
    if (!lv || static_cast<int>(lv->missions.size()) < kRows) {
        engine::log().error("Level {} has no three missions to track", Gen::missionIndex);
        return;
    }
    // Both must be set before the two calls at the end: mission() reads the catalogue only when
    // bound_ is true, and finds the level through currentLevelIndex.
    currentLevelIndex = Gen::missionIndex;
    bound_ = true;
    // Only pads a short list with zeros; counts already present keep their values as starting
    // points.
    missionCounts.resize(kRows, 0);
    for (int i = 0; i < kRows; ++i) {
        Mission& m = lv->missions[static_cast<size_t>(i)];
        // Without this reset a mission completed in an earlier run would be skipped by the
        // counting and could not be earned again in this one.
        m.isCompleted = false;  // memory only: the store keeps earlier completions
        if (m.missionType == Mission::MissionType::Distance) Gen::DistanceMissionFlag = true;
    }
    AssingeMisssionLocalsType();
    FillMissionIcons();
}

// Gives each row its own localized string with the needed value as argument, then hooks up the
// row's redraw. A Distance mission needing 200 takes entry 0 of missionsLocalsDB with the argument
// 200.
void GamePlayMissionsDetector::AssingeMisssionLocalsType() {
    using Handler = void (GamePlayMissionsDetector::*)(const std::string&);
    static constexpr Handler kHandlers[kRows] = {&GamePlayMissionsDetector::UpdateMission1Text,
                                                 &GamePlayMissionsDetector::UpdateMission2Text,
                                                 &GamePlayMissionsDetector::UpdateMission3Text};
    for (int i = 0; i < kRows; ++i) {
        const Mission& m = *mission(i);  // bound: the level has three
        const auto type = static_cast<size_t>(m.missionType);
        engine::LocalizedString& s = rowString(i);
        // The unsigned cast turns a negative type into a huge index, so this single comparison
        // rejects both ends of the range.
        if (type < missionsLocalsDB.size()) {
            s = engine::LocalizedString(missionsLocalsDB[type].table(), missionsLocalsDB[type].entry(),
                                        {m.neededValue});
        } else {
            engine::log().error("No mission text for mission type {}", static_cast<int>(type));
            s = engine::LocalizedString();
        }
        // Attached after the assignment, so that the handler belongs to the string now in the row
        // and not to the one just replaced. It holds a raw pointer to this tracker, which also
        // owns the string.
        s.onChanged([this, h = kHandlers[i]](const std::string& v) { (this->*h)(v); });
        // With no localization available the label is written directly instead of waiting for a
        // change callback.
        if (!engine::LocalizedString::available()) UpdateMissionText(i);
    }
}

// Needs a bound level, as mission(i) is dereferenced unchecked. Without a catalogue the icon's
// sprite is cleared.
void GamePlayMissionsDetector::FillMissionIcons() {
    MissionsDB* db = MissionsDB::instance.get();
    for (int i = 0; i < kRows; ++i)
        if (engine::Image* icon = rowImage(i, kIconChild))
            icon->sprite = db ? db->GetNeededMissionIcon(*mission(i)) : nullptr;
}

// ---- rows ----------------------------------------------------------------------------------------

engine::LocalizedString& GamePlayMissionsDetector::rowString(int row) {
    if (row == 1) return mission2localString;
    if (row == 2) return mission3localString;
    return mission1localString;
}

// Gives null both for a row without an entry and for an entry whose label is gone, so callers need
// one test only.
engine::Text* GamePlayMissionsDetector::rowLabel(int row) const {
    if (row < 0 || row >= static_cast<int>(missionTexts.size())) return nullptr;
    return missionTexts[static_cast<size_t>(row)].get();
}

// Climbs from the label to its row object and down to the numbered child; a missing link anywhere
// gives null.
engine::Image* GamePlayMissionsDetector::rowImage(int row, int child) const {
    engine::Text* label = rowLabel(row);
    engine::SceneObject* parent = label ? label->object().parent() : nullptr;
    engine::SceneObject* c = parent ? parent->child(child) : nullptr;
    return c ? c->getComponent<engine::Image>() : nullptr;
}

// Grows a list that was set shorter than three rows, so rows 0 to 2 can be indexed. The row itself
// is not checked.
int& GamePlayMissionsDetector::count(int row) {
    if (static_cast<int>(missionCounts.size()) < kRows) missionCounts.resize(kRows, 0);
    return missionCounts[static_cast<size_t>(row)];
}

// Shares the lookup of the const overload. Casting const away is valid because this object is not
// const here and the catalogue records are reached through a non-const pointer.
Mission* GamePlayMissionsDetector::mission(int row) {
    return const_cast<Mission*>(static_cast<const GamePlayMissionsDetector*>(this)->mission(row));
}

const Mission* GamePlayMissionsDetector::mission(int row) const {
    if (row < 0 || row >= kRows) return nullptr;
    if (bound_) {
        MissionsDB* db = MissionsDB::instance.get();
        LevelMissions* lv = db ? db->level(currentLevelIndex) : nullptr;
        if (lv && row < static_cast<int>(lv->missions.size())) return &lv->missions[static_cast<size_t>(row)];
    }
    // Reached before binding, and also after it when the catalogue or its level can no longer be
    // found.
    return row < static_cast<int>(missions.size()) ? &missions[static_cast<size_t>(row)] : nullptr;
}

// Resolves the text afresh and appends the count: a text "Trees" with count 3 shows as "Trees 3".
// This is why the three handlers can ignore the value they receive.
void GamePlayMissionsDetector::UpdateMissionText(int row) {
    if (engine::Text* label = rowLabel(row)) label->text = rowString(row).resolve() + " " + std::to_string(count(row));
}

void GamePlayMissionsDetector::UpdateMission1Text(const std::string&) { UpdateMissionText(0); }
void GamePlayMissionsDetector::UpdateMission2Text(const std::string&) { UpdateMissionText(1); }
void GamePlayMissionsDetector::UpdateMission3Text(const std::string&) { UpdateMissionText(2); }

std::string GamePlayMissionsDetector::GetMyMissionText(int valIndex) const {
    engine::Text* label = rowLabel(valIndex);
    return label ? label->text : std::string();
}

std::shared_ptr<engine::Sprite> GamePlayMissionsDetector::GetMyMissionIcon(int valIndex) const {
    engine::Image* icon = rowImage(valIndex, kIconChild);
    return icon ? icon->sprite : nullptr;
}

// ---- counting -------------------------------------------------------------------------------------

void GamePlayMissionsDetector::frame() {
    if (Gen::DistanceMissionFlag) UpdateMissionCountByDistance();
}

void GamePlayMissionsDetector::UpdateMissionCountByDistance() {
    if (!bound_) return;
    CarDistanceCalculator* calc = CarDistanceCalculator::instance.get();
    if (!calc) return;
    for (int i = 0; i < kRows; ++i) {
        const Mission* m = mission(i);
        if (!m || m->isCompleted || m->missionType != Mission::MissionType::Distance) continue;
        // Assigned, not added: the calculator's figure replaces the count each frame, so repeated
        // calls don't accumulate.
        count(i) = calc->GetLevelTotalDistance();
        UpdateMissionText(i);
        CheckMissionDone(i);
    }
}

// One report can advance several rows if they share the type. Completed rows are skipped, which
// keeps their star and sound from being triggered again.
void GamePlayMissionsDetector::UpdateMissionsCount(Mission::MissionType missionType, int val) {
    // Free mode and an unbound level count nothing.
    if (!bound_ || Gen::GameMode == kFreeMode) return;
    for (int i = 0; i < kRows; ++i) {
        const Mission* m = mission(i);
        if (!m || m->isCompleted || m->missionType != missionType) continue;
        count(i) += val;
        UpdateMissionText(i);
        CheckMissionDone(i);
    }
}

// Expects the row's count to be up to date. The catalogue record is changed in place, so the
// completion is visible to anything else reading MissionsDB.
void GamePlayMissionsDetector::CheckMissionDone(int row) {
    Mission* done = mission(row);
    if (!done) return;
    Mission& m = *done;
    if (count(row) >= m.neededValue) {
        if (engine::Image* star = rowImage(row, kStarChild)) star->sprite = goldStarSprite;
        PlayStarSound(1);
        m.isCompleted = true;
        // Caps an overshoot: with 3 needed, a count of 2 plus a report of 2 reaches 4 and is
        // stored as 3.
        count(row) = m.neededValue;
    }
    for (int i = 0; i < kRows; ++i)
        if (const Mission* other = mission(i); !other || !other->isCompleted) return;
    // The end of the run is announced once per tracker, even if this point is reached again.
    if (allDoneSent_) return;
    allDoneSent_ = true;
    engine::log().info("{}", kAllDoneLogLine);
    if (ZelkGameController* controller = zelkGameController.get())
        runtime().sendMessage(controller->object(), messages::kGameOver, engine::Value{kGameOverDelay}, true);
    else engine::log().error("GamePlayMissionsDetector has no run controller to end the run");
    // Slows the game to a tenth of its speed, whether or not a controller was there to be told.
    runtime().setTimeScale(kAllDoneTimeScale);
}

// ---- end of run ------------------------------------------------------------------------------------

bool GamePlayMissionsDetector::GetIfPlayerShouldBeRwarded() {
    for (int i = 0; i < kRows; ++i)
        if (const Mission* m = mission(i); m && m->isCompleted) return true;
    return false;
}

void GamePlayMissionsDetector::SaveCurrentMissionProgress() {
    MissionsDB* db = MissionsDB::instance.get();
    if (!db) {
        engine::log().warning("MissionsDB missing: the run's missions are not saved");
        return;
    }
    // Gen::missionIndex must still name the bound level, since completion is read through
    // currentLevelIndex but saved under this index. Unfinished missions are not passed on, so they
    // can't overwrite an earlier stored completion.
    for (int i = 0; i < kRows; ++i)
        if (const Mission* m = mission(i); m && m->isCompleted) db->SaveMissionProgress(Gen::missionIndex, i, true);
}

// Does nothing when the source or the chosen clip is missing, so a scene without sound still runs.
void GamePlayMissionsDetector::PlayStarSound(int index) {
    const std::shared_ptr<engine::AudioClip>& clip = index == 1 ? starSound1 : starSound2;
    engine::AudioSource* source = audioSource.get();
    if (source && clip) source->playOneShot(clip);
}

}  // namespace Quorvath
