/*
 * Keeps the catalogue of mission levels and their saved progress in one persistent object.
 * created() first makes sure that a single catalogue survives, then fills in the generated levels
 * and lays the stored flags over them. Generation repeats the same draws from a fixed seed, which
 * matters because the store holds only flags keyed by level and mission index, not the missions
 * themselves. Later changes go to memory and to the store, with related keys grouped in one batch.
 */
#include "game/missions/MissionsDB.hpp"

#include <array>

#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/common/Gen.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MissionsDB);

void MissionsDB::reflect(engine::TypeBuilder<MissionsDB>& t) {
    t.field("levelMissions", &MissionsDB::levelMissions)
        .field("playerCurrentBillboardMission", &MissionsDB::playerCurrentBillboardMission)
        .field("missionsIcons", &MissionsDB::missionsIcons);
    t.method("LoadAllMissionProgress", &MissionsDB::LoadAllMissionProgress)
        .method("OpenAllLevels", &MissionsDB::OpenAllLevels)
        .method("ResetAllLevelProgress", &MissionsDB::ResetAllLevelProgress);
}

namespace {

constexpr const char* kCompletedCountLogLine = "GetCompletedMissionsCount";
constexpr const char* kCoinsTitle = "Coins";
// New levels are appended, so level i lands at index i only if the authored list already holds at
// least this many levels.
constexpr int kFirstGeneratedLevel = 7;

// One row per mission type. A row's position doubles as the index into the running counters, so
// the order must match the enumeration.
struct MissionTemplate {
    Mission::MissionType type;
    int firstValue;     // the counter at the first generated level
    int step;           // added after every level index that is a multiple of 10
    const char* title;  // "{0}" takes the needed value
};

// In enumeration order: the draws pick from this list.
constexpr std::array<MissionTemplate, Mission::kMissionTypeCount> kTemplates{{
    {Mission::MissionType::Distance, 200, 100, "Cover a distance of {0} meters"},
    {Mission::MissionType::DestroyPolice, 3, 2, "Destroy {0} Police"},
    {Mission::MissionType::RunOverPeople, 2, 2, "Run Over {0} People"},
    {Mission::MissionType::RunOverAnimals, 1, 2, "Run Over {0} Animals"},
    {Mission::MissionType::DestroyTrees, 1, 2, "Destroy {0} Trees"},
    {Mission::MissionType::DestroyStreetLight, 4, 2, "Destroy {0} Street Lights"},
}};

// Icon index by mission type (rows) and theme (columns); -1: no icon.
constexpr int kNoIcon = -1;
constexpr std::array<std::array<int, 3>, Mission::kMissionTypeCount> kIconTable{{
    {0, 0, 0},
    {1, 1, 1},
    {2, 10, 11},
    {3, 3, 3},
    {4, 5, 8},
    {6, 7, 9},
}};

}  // namespace

void MissionsDB::created() {
    // A catalogue placed inside another tree (the race template) must not take that tree along
    // when it is kept, nor leave a hole in it: it hands over to a kept copy of its own object and
    // removes only itself.
    const bool nested = object().parent() != nullptr;
    // Tested before the nested case, so that a second nested catalogue removes itself without
    // first making another copy.
    if (MissionsDB* living = instance.get(); living && living != this) {
        if (nested) runtime().destroy(*this);
        else runtime().destroy(object());
        return;
    }
    if (nested) {
        // The copy goes through its own created() and sets itself up there; this component
        // therefore stops without touching instance or the levels.
        engine::SceneObject& kept = runtime().instantiate(object());
        kept.setName(object().name());
        runtime().destroy(*this);
        return;
    }
    instance = this;
    runtime().markPersistent(object());
    // The order matters: the generator must be seeded before levels are drawn, and the levels must
    // exist before their flags are loaded.
    random.emplace(kSeed);
    GenerateMissions();
    LoadAllMissionProgress();
}

// Both indexes go into the key, so reordering levels or missions would attach stored progress to
// different ones. fmt::runtime is used because the pattern is checked when the call runs, not at
// compile time.
std::string MissionsDB::missionKey(int levelIndex, int missionIndex) {
    return fmt::format(fmt::runtime(kMissionKey), levelIndex, missionIndex);
}

std::string MissionsDB::levelOpenedKey(int levelIndex) {
    return fmt::format(fmt::runtime(kLevelOpenedKey), levelIndex);
}

// Upper bounds are inclusive: level 9 pays 50, level 10 pays 100, level 28 still pays 100 and
// level 29 pays 150. From level 89 on it stays at 300.
int MissionsDB::rewardForLevel(int levelIndex) {
    if (levelIndex <= 9) return 50;
    if (levelIndex <= 28) return 100;
    if (levelIndex <= 48) return 150;
    if (levelIndex <= 68) return 200;
    if (levelIndex <= 88) return 250;
    return 300;
}

bool MissionsDB::isValidLevel(int levelIndex) const {
    return levelIndex >= 0 && levelIndex < static_cast<int>(levelMissions.size());
}

// The pointer refers into levelMissions and becomes invalid if the list grows, so it should not be
// kept across generation.
LevelMissions* MissionsDB::level(int levelIndex) {
    return isValidLevel(levelIndex) ? &levelMissions[static_cast<size_t>(levelIndex)] : nullptr;
}

void MissionsDB::GenerateMissions() {
    if (!random) random.emplace(kSeed);
    // Running targets, one per mission type, that rise as the loop moves up the levels.
    std::array<int, Mission::kMissionTypeCount> counters{};
    for (size_t t = 0; t < kTemplates.size(); ++t) counters[t] = kTemplates[t].firstValue;

    for (int i = kFirstGeneratedLevel; i <= kLastLevelIndex; ++i) {
        // 1. An authored level already stands here: no draws, no counter step.
        if (i < static_cast<int>(levelMissions.size())) continue;

        // 2-3. The new level with its band's coins.
        LevelMissions& lv = levelMissions.emplace_back();
        // The last index gets only a name and a reward; the draw below is skipped for it, which
        // leaves its mission list empty.
        lv.levelName = i == kLastLevelIndex ? kPlaceholderName : std::to_string(i);
        lv.rewardTitle = kCoinsTitle;
        lv.rewardType = LevelMissions::RewardType::Coins;
        lv.rewardValue = rewardForLevel(i);

        // 4. Three different types, in the order drawn.
        if (i < kLastLevelIndex) {
            // Drawing without replacement keeps the three types distinct. The list shrinks from 6
            // to 5 to 4, and a repeated index picks a new type: index 2 drawn twice gives types 2
            // and 3.
            std::vector<size_t> candidates{0, 1, 2, 3, 4, 5};
            for (int k = 0; k < 3; ++k) {
                // Each draw advances the shared sequence, so adding or removing one would change
                // the missions of all later levels.
                const auto idx = static_cast<size_t>(random->Next(static_cast<std::int32_t>(candidates.size())));
                const size_t type = candidates[idx];
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(idx));
                Mission& m = lv.missions.emplace_back();
                m.missionType = kTemplates[type].type;
                // The step comes after the level is built, so level 10 still uses the old target.
                // With seven authored levels, Distance asks for 200 in levels 7 to 10, 300 in 11
                // to 20 and 400 in 21 to 30.
                m.neededValue = counters[type];
                m.title = fmt::format(fmt::runtime(kTemplates[type].title), counters[type]);
            }
        }

        // 5. Harder every ten levels.
        if (i % 10 == 0)
            for (size_t t = 0; t < kTemplates.size(); ++t) counters[t] += kTemplates[t].step;
    }
}

// Only an integer 1 counts: a missing key, another value or another type reads as not set.
bool MissionsDB::storedFlag(const std::string& key) const { return runtime().store().getInt(key, 0) == 1; }

// Rebuilds the flags in memory from the store. playerCurrentBillboardMission ends up as the number
// of opened levels, not an index: with levels 0, 1 and 2 open it is 3.
void MissionsDB::LoadAllMissionProgress() {
    playerCurrentBillboardMission = 0;
    for (int index = 0; index < static_cast<int>(levelMissions.size()); ++index) {
        LoadMissionProgress(index);
        LevelMissions& lv = levelMissions[static_cast<size_t>(index)];
        lv.opened = index == 0 || storedFlag(levelOpenedKey(index));
        if (lv.opened) playerCurrentBillboardMission += 1;
    }
}

// Overwrites the flags in memory in both directions: a completion that was never stored reads as
// not completed afterwards.
void MissionsDB::LoadMissionProgress(int levelIndex) {
    LevelMissions* lv = level(levelIndex);
    if (!lv) return;
    for (size_t i = 0; i < lv->missions.size(); ++i)
        lv->missions[i].isCompleted = storedFlag(missionKey(levelIndex, static_cast<int>(i)));
}

void MissionsDB::SaveMissionProgress(int levelIndex, int missionIndex, bool isCompleted) {
    LevelMissions* lv = level(levelIndex);
    if (!lv || missionIndex < 0 || missionIndex >= static_cast<int>(lv->missions.size())) {
        engine::log().error("Mission {} of level {} does not exist; its progress is not saved", missionIndex,
                            levelIndex);
        return;
    }
    Mission& m = lv->missions[static_cast<size_t>(missionIndex)];
    // In memory a completed mission stays completed, whatever value is passed in.
    if (!m.isCompleted) m.isCompleted = isCompleted;
    // The mission and the level it opens are written together.
    engine::StoreBatch progress;
    progress.setInt(missionKey(levelIndex, missionIndex), isCompleted ? 1 : 0);
    // Any one saved mission opens the following level; not all three are needed. After the last
    // level there is no next one and only the mission key is written.
    if (LevelMissions* next = level(levelIndex + 1)) {
        next->opened = true;
        progress.setInt(levelOpenedKey(levelIndex + 1), 1);
    }
    runtime().store().commit(progress);
}

// A level that is unknown or not opened counts as 0, even if some of its missions carry a
// completed flag.
int MissionsDB::GetCompletedMissionsCount(int levelIndex) {
    LevelMissions* lv = level(levelIndex);
    if (!lv || !lv->opened) return 0;
    int count = 0;
    for (const Mission& m : lv->missions) {
        if (!m.isCompleted) continue;
        engine::log().info("{}", kCompletedCountLogLine);
        count += 1;
    }
    return count;
}

int MissionsDB::GetTotolStars() const {
    int stars = 0;
    for (const LevelMissions& lv : levelMissions) {
        // Relies on levels being opened in order: counting ends at the first closed level, and
        // stars beyond it are left out.
        if (!lv.opened) break;
        for (const Mission& m : lv.missions)
            if (m.isCompleted) stars += 1;
    }
    return stars;
}

// Looks the icon up by type and current theme: RunOverPeople gives icon 2 in theme 0 and icon 10
// in theme 1. An unknown type, a theme outside 0 to 2 for a themed row, or an index past the icon
// list gives null.
std::shared_ptr<engine::Sprite> MissionsDB::GetNeededMissionIcon(const Mission& missionVal) const {
    const int type = static_cast<int>(missionVal.missionType);
    if (type < 0 || type >= Mission::kMissionTypeCount) return nullptr;
    const auto& row = kIconTable[static_cast<size_t>(type)];
    // Distance, police and animals look the same in every theme.
    const bool themeFree = row[0] == row[1] && row[1] == row[2];
    int icon = kNoIcon;
    if (themeFree) icon = row[0];
    else if (Gen::theme >= 0 && Gen::theme < 3) icon = row[static_cast<size_t>(Gen::theme)];
    if (icon == kNoIcon || icon >= static_cast<int>(missionsIcons.size())) return nullptr;
    return missionsIcons[static_cast<size_t>(icon)];
}

// Opens and completes the first levels, up to the given count or the end of the list; a count of
// zero or less changes no level.
void MissionsDB::OpenAllLevels(int count) {
    engine::KeyValueStore& store = runtime().store();
    engine::StoreBatch opened;
    for (int index = 0; index < count && index < static_cast<int>(levelMissions.size()); ++index) {
        LevelMissions& lv = levelMissions[static_cast<size_t>(index)];
        lv.opened = true;
        opened.setInt(levelOpenedKey(index), 1);
        for (size_t i = 0; i < lv.missions.size(); ++i) {
            lv.missions[i].isCompleted = true;
            opened.setInt(missionKey(index, static_cast<int>(i)), 1);
        }
    }
    // All keys are gathered first and committed together, then the store is told to save.
    store.commit(opened);
    store.save();
    playerCurrentBillboardMission = static_cast<int>(levelMissions.size());
}

// Deletes the stored keys only. The levels in memory keep their flags until LoadAllMissionProgress
// reads the store again, where a deleted key counts as not set and only level 0 stays open.
void MissionsDB::ResetAllLevelProgress() {
    engine::KeyValueStore& store = runtime().store();
    engine::StoreBatch reset;
    for (int index = 0; index < static_cast<int>(levelMissions.size()); ++index) {
        reset.deleteKey(levelOpenedKey(index));
        for (size_t i = 0; i < levelMissions[static_cast<size_t>(index)].missions.size(); ++i)
            reset.deleteKey(missionKey(index, static_cast<int>(i)));
    }
    store.commit(reset);
    store.save();
}

}  // namespace Quorvath
