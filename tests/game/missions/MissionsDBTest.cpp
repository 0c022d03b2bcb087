/*
 * Checks the mission catalogue and its number generator: which levels are generated, how progress
 * moves between memory and the key-value store, which icon a mission gets, and how a single
 * catalogue outlives scene loads. Most tests load a small JSON scene and then compare the
 * singleton's levels with fixed numbers or with the store. Store keys that a load should pick up
 * are written before it, because the catalogue reads them while loading. Expected positions depend
 * on the number of authored levels, seven unless a test passes another, since generated levels
 * follow them in the same list.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "MissionsScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/missions/SubtractiveRandom.hpp"
#include "game/shell/ProcessState.hpp"
#include "support/TestWorld.hpp"

using Quorvath::Gen;
using Quorvath::LevelMissions;
using Quorvath::Mission;
using Quorvath::MissionsDB;
using Quorvath::SubtractiveRandom;
using testing_support::TestWorld;
using T = Mission::MissionType;

namespace {

// The framework builds a new fixture object for each test, so each one starts with its own world.
// That world exists before any scene does, which lets a test fill the store first and load
// afterwards.
struct MissionsDBTest : ::testing::Test {
    TestWorld w;

    // The catalogue sits at the scene's root and has no icons. The returned reference comes from
    // the singleton, so when an earlier catalogue is still alive it is that one, not the object
    // just loaded.
    MissionsDB& load(int authored = 7) {
        w.loadJson(missions_scene::sceneWith(Json::array({missions_scene::catalogueObject(authored)})), "Level 1");
        return db();
    }
    // Valid only once a catalogue has loaded; tests that prepare progress beforehand go through
    // store() instead.
    MissionsDB& db() { return *MissionsDB::instance.get(); }
    engine::KeyValueStore& store() { return w.rt().store(); }
    using Json = engine::Json;
};

struct Expected {
    T type;
    int value;
};

}  // namespace

// Two generators with one seed must agree draw by draw, and a third with another seed must differ.
// Generated levels rest on this: their missions are drawn, yet the tests below expect fixed
// results.
TEST(SubtractiveRandom, SeedFortyTwoDrawsTheSameSequenceEveryTime) {
    SubtractiveRandom a(42), b(42), c(7);
    std::vector<int> first, again, other;
    for (int i = 0; i < 20; ++i) {
        first.push_back(a.Next(6));
        again.push_back(b.Next(6));
        other.push_back(c.Next(6));
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    SubtractiveRandom d(42);
    // The upper end is excluded: a sample of exactly 1.0, scaled to a bound, would land on the
    // bound itself.
    for (int i = 0; i < 1000; ++i) {
        const double s = d.Sample();
        ASSERT_GE(s, 0.0);
        ASSERT_LT(s, 1.0);
    }
    EXPECT_EQ(SubtractiveRandom(1).Next(0), 0) << "draw(0) is 0";
    // The smallest seed is taken as the largest, not negated past the range.
    SubtractiveRandom lo(std::numeric_limits<std::int32_t>::min()), hi(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(lo.Next(1000), hi.Next(1000));
}

TEST_F(MissionsDBTest, GeneratedLevelsMatchTheirKnownMissionsInOrder) {
    load();
    struct Row {
        int level;
        int reward;
        std::vector<Expected> missions;
    };
    // These rows hold for seven authored levels only. Missions are compared by position as well as
    // by type and value, so a draw added, dropped or moved in the generator shifts the rows after
    // it.
    const std::vector<Row> rows = {
        {7, 50, {{T::DestroyTrees, 1}, {T::Distance, 200}, {T::DestroyPolice, 3}}},
        {8, 50, {{T::RunOverAnimals, 1}, {T::Distance, 200}, {T::RunOverPeople, 2}}},
        {10, 100, {{T::DestroyTrees, 1}, {T::DestroyPolice, 3}, {T::RunOverPeople, 2}}},
        {11, 100, {{T::RunOverAnimals, 3}, {T::DestroyPolice, 5}, {T::RunOverPeople, 4}}},
        {119, 300, {{T::RunOverPeople, 24}, {T::Distance, 1300}, {T::DestroyTrees, 23}}},
    };
    // Levels 0 to 6 are authored, 7 to 119 generated and 120 is the placeholder: 7 + 113 + 1 =
    // 121. With seven authored levels the list index equals the level number.
    ASSERT_EQ(db().levelMissions.size(), 121u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        const LevelMissions& lv = db().levelMissions[static_cast<size_t>(row.level)];
        EXPECT_EQ(lv.levelName, std::to_string(row.level));
        EXPECT_EQ(lv.rewardTitle, "Coins");
        EXPECT_EQ(lv.rewardValue, row.reward);
        ASSERT_EQ(lv.missions.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lv.missions[i].missionType, row.missions[i].type) << i;
            EXPECT_EQ(lv.missions[i].neededValue, row.missions[i].value) << i;
            EXPECT_FALSE(lv.missions[i].isCompleted);
        }
    }
    // The title is built from the type and the needed value, and its noun stays plural even for 1.
    EXPECT_EQ(db().levelMissions[7].missions[0].title, "Destroy 1 Trees");
    EXPECT_EQ(db().levelMissions[119].missions[1].title, "Cover a distance of 1300 meters");
}

TEST_F(MissionsDBTest, LastLevelIsThePlaceholderAndOneDoneMissionOfLevel119OpensIt) {
    load();
    const LevelMissions& soon = db().levelMissions.back();
    EXPECT_EQ(soon.levelName, "Soon");
    EXPECT_EQ(soon.rewardValue, 300);
    EXPECT_TRUE(soon.missions.empty());
    EXPECT_FALSE(soon.opened);
    // One finished mission out of three is enough to open the next level. The placeholder has no
    // missions of its own, so this is also the end of the chain.
    db().SaveMissionProgress(119, 1, true);
    EXPECT_TRUE(db().levelMissions[120].opened);
    EXPECT_EQ(store().getInt("Level_120_Opened"), 1);
}

TEST_F(MissionsDBTest, RewardBandsChangeAtTheirEdges) {
    load();
    // The pairs stand on both sides of each change, for example 28 pays 100 and 29 pays 150. All
    // lie above the authored levels, whose rewards come from the scene data instead.
    const std::vector<std::pair<int, int>> edges = {{9, 50},   {10, 100}, {28, 100}, {29, 150}, {48, 150},
                                                    {49, 200}, {68, 200}, {69, 250}, {88, 250}, {89, 300}};
    for (auto [level, coins] : edges) {
        EXPECT_EQ(db().levelMissions[static_cast<size_t>(level)].rewardValue, coins) << level;
        EXPECT_EQ(MissionsDB::rewardForLevel(level), coins) << level;
    }
}

TEST_F(MissionsDBTest, AFreshStoreOpensOnlyLevelZero) {
    load();
    // This is a count of opened levels, not an index: level 0 alone gives 1.
    EXPECT_EQ(db().playerCurrentBillboardMission, 1);
    EXPECT_EQ(db().GetTotolStars(), 0);
    EXPECT_TRUE(db().levelMissions[0].opened);
    EXPECT_FALSE(db().levelMissions[1].opened);
    for (int level : {0, 5, 120}) EXPECT_EQ(db().GetCompletedMissionsCount(level), 0) << level;
}

TEST_F(MissionsDBTest, AnOpenedLevelBehindAClosedOneCountsButItsStarsDoNot) {
    // Level 2 stays closed on purpose, leaving a gap between the opened levels 1 and 5. The star
    // total takes one from level 0 and one from level 1 and never reaches the two of level 5,
    // while asking for level 5 directly still finds them.
    store().setInt("Level_1_Opened", 1);
    store().setInt("Level_5_Opened", 1);
    store().setInt("Mission_0_0", 1);
    store().setInt("Mission_1_2", 1);
    store().setInt("Mission_5_0", 1);
    store().setInt("Mission_5_1", 1);
    load();
    EXPECT_EQ(db().playerCurrentBillboardMission, 3) << "levels 0, 1 and 5";
    EXPECT_EQ(db().GetTotolStars(), 2) << "stops before the closed level 2";
    EXPECT_EQ(db().GetCompletedMissionsCount(5), 2);
    EXPECT_EQ(missions_scene::linesOf(w.log(), engine::LogLevel::Info, "GetCompletedMissionsCount"), 2);
}

TEST_F(MissionsDBTest, OneSaveWritesTheMissionAndOpensTheNextLevelWithoutRecounting) {
    load();
    db().SaveMissionProgress(3, 2, true);
    // The default of -1 tells a missing key from a stored 0, which matters for the last check of
    // this test.
    EXPECT_EQ(store().getInt("Mission_3_2", -1), 1);
    EXPECT_EQ(store().getInt("Level_4_Opened", -1), 1);
    EXPECT_TRUE(db().levelMissions[3].missions[2].isCompleted);
    EXPECT_TRUE(db().levelMissions[4].opened);
    EXPECT_EQ(db().playerCurrentBillboardMission, 1) << "recounted only by the next load";
    // The reload counts levels 0 and 4, so the closed levels 1 to 3 between them do not stop this
    // count.
    db().LoadAllMissionProgress();
    EXPECT_EQ(db().playerCurrentBillboardMission, 2);

    // A true flag is never cleared by a save; the store still takes the given value.
    db().SaveMissionProgress(3, 2, false);
    EXPECT_TRUE(db().levelMissions[3].missions[2].isCompleted);
    EXPECT_EQ(store().getInt("Mission_3_2", -1), 0);
}

// Only an integer 1 counts as set. The text "1", the float 1.0 and the integers 2 and -1 all read
// as not set, and level 3 is the control that does open.
TEST_F(MissionsDBTest, StoredValuesOfAnotherTypeOrValueReadAsNotSet) {
    store().setString("Mission_0_0", "1");
    store().setInt("Mission_0_1", 2);
    store().setFloat("Level_1_Opened", 1.0f);
    store().setInt("Level_2_Opened", -1);
    store().setInt("Level_3_Opened", 1);
    load();
    EXPECT_FALSE(db().levelMissions[0].missions[0].isCompleted);
    EXPECT_FALSE(db().levelMissions[0].missions[1].isCompleted);
    EXPECT_FALSE(db().levelMissions[1].opened);
    EXPECT_FALSE(db().levelMissions[2].opened);
    EXPECT_TRUE(db().levelMissions[3].opened);
}

TEST_F(MissionsDBTest, LevelIndicesOutsideTheCatalogueReadNothing) {
    load();
    // Valid indices run from 0 to 120, so -1 and 121 are the nearest misses on either side.
    for (int level : {-1, 121, 1000, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(db().GetCompletedMissionsCount(level), 0);
        EXPECT_EQ(db().level(level), nullptr);
        db().LoadMissionProgress(level);
    }
    // Level 121 is one past the last level, and mission 3 is one past the last of level 5's three.
    // Both saves must leave the store untouched and log an error.
    db().SaveMissionProgress(121, 0, true);
    db().SaveMissionProgress(5, 3, true);
    EXPECT_FALSE(store().has("Mission_121_0"));
    EXPECT_FALSE(store().has("Mission_5_3"));
    EXPECT_GE(w.log().count(engine::LogLevel::Error), 2);
}

TEST_F(MissionsDBTest, IconsFollowTheThemeAndAThemeOutsideTheRangeGivesNone) {
    MissionsDB& catalogue = load();
    for (int i = 0; i < MissionsDB::kIconCount; ++i)
        catalogue.missionsIcons.push_back(std::make_shared<engine::Sprite>());
    // Turns the returned sprite into its list position by comparing pointers, which works because
    // each entry is a separate object. A result that matches no entry gives -1.
    auto iconIndex = [&](T type) -> int {
        Mission m;
        m.missionType = type;
        auto sprite = catalogue.GetNeededMissionIcon(m);
        for (int i = 0; i < MissionsDB::kIconCount; ++i)
            if (catalogue.missionsIcons[static_cast<size_t>(i)] == sprite) return i;
        return -1;
    };
    struct Row {
        T type;
        int icons[4];  // themes 0, 1, 2 and 7
    };
    // People, trees and street lights change with the theme, and theme 7 has no icon for them.
    // Distance, police and animals keep one icon whatever the theme is. RunOverPeople under theme
    // 2, for instance, gives position 11.
    const Row rows[] = {{T::Distance, {0, 0, 0, 0}},         {T::DestroyPolice, {1, 1, 1, 1}},
                        {T::RunOverPeople, {2, 10, 11, -1}}, {T::RunOverAnimals, {3, 3, 3, 3}},
                        {T::DestroyTrees, {4, 5, 8, -1}},    {T::DestroyStreetLight, {6, 7, 9, -1}}};
    const int themes[4] = {0, 1, 2, 7};
    for (const Row& row : rows)
        for (int k = 0; k < 4; ++k) {
            // The theme is shared static state that the lookup reads, as the mission passed in
            // carries only its type; it must be set before each call.
            Gen::theme = themes[k];
            EXPECT_EQ(iconIndex(row.type), row.icons[k]) << static_cast<int>(row.type) << " theme " << themes[k];
        }
    Gen::theme = -3;
    EXPECT_EQ(iconIndex(T::DestroyTrees), -1);
    EXPECT_EQ(iconIndex(static_cast<T>(9)), -1) << "a type outside the enumeration";
    catalogue.missionsIcons.resize(2);
    Gen::theme = 0;
    EXPECT_EQ(iconIndex(T::RunOverAnimals), -1) << "a short icon list reads nothing past its end";
}

TEST_F(MissionsDBTest, ASecondCatalogueDestroysItselfAndTheFirstSurvivesSceneLoads) {
    MissionsDB& first = load();
    first.levelMissions[0].missions[0].isCompleted = true;  // marks this very copy
    w.loadJson(missions_scene::sceneWith(Json::array({missions_scene::catalogueObject()})), "Level 2");
    w.step(1);
    ASSERT_NE(MissionsDB::instance.get(), nullptr);
    // The address is compared because a replacement catalogue would hold equal data and pass a
    // check by content.
    EXPECT_EQ(MissionsDB::instance.get(), &first);
    EXPECT_TRUE(w.rt().isPersistent(first.object()));
    EXPECT_EQ(w.rt().findObjectsOfType<MissionsDB>().size(), 1u);
    EXPECT_EQ(first.levelMissions.size(), 121u) << "generated once";
}

// A catalogue nested under a parent does not persist in place. A parentless copy of the same name
// takes over, and the nested object stays in the tree but loses its component.
TEST_F(MissionsDBTest, ACatalogueInsideATemplateHandsOverToAKeptCopyAndLeavesTheTreeWhole) {
    const std::string scene = missions_scene::sceneWith(
        Json::array({{{"name", "Game Controller"}, {"children", Json::array({missions_scene::catalogueObject()})}}}));
    w.loadJson(scene, "Level 1");
    w.step(1);
    ASSERT_NE(MissionsDB::instance.get(), nullptr);
    MissionsDB& kept = db();
    EXPECT_EQ(kept.object().parent(), nullptr);
    EXPECT_EQ(kept.object().name(), "Missions DB");
    EXPECT_TRUE(w.rt().isPersistent(kept.object()));
    EXPECT_EQ(kept.levelMissions.size(), 121u);
    ASSERT_NE(w.find("Game Controller/Missions DB"), nullptr) << "the template's tree keeps its parts";
    EXPECT_EQ(w.get("Game Controller/Missions DB").getComponent<MissionsDB>(), nullptr);

    // The same scene again brings a second nested catalogue while the kept one is alive; it must
    // give way without replacing the singleton or removing its object from the tree.
    w.loadJson(scene, "Level 2");
    w.step(1);
    EXPECT_EQ(MissionsDB::instance.get(), &kept);
    EXPECT_NE(w.find("Game Controller/Missions DB"), nullptr);
    EXPECT_EQ(w.rt().findObjectsOfType<MissionsDB>().size(), 1u);
}

TEST_F(MissionsDBTest, AuthoredListsOfOtherLengthsKeepIndexRulesAndDraws) {
    // Nine authored levels: 7 and 8 are authored, generation starts at 9 with no draws spent.
    MissionsDB& nine = load(9);
    ASSERT_EQ(nine.levelMissions.size(), 121u);
    EXPECT_EQ(nine.levelMissions[7].missions[0].title, "authored");
    EXPECT_EQ(nine.levelMissions[9].levelName, "9");
    // The draws start with the first generated level, not with a fixed number. Level 9 therefore
    // gets the trees and Distance 200 that level 7 has with seven authored levels, and level 10
    // the animals that level 8 has there.
    EXPECT_EQ(nine.levelMissions[10].missions[0].missionType, T::RunOverAnimals) << "the second draws land on 10";
    EXPECT_EQ(nine.levelMissions[9].missions[0].missionType, T::DestroyTrees);
    EXPECT_EQ(nine.levelMissions[9].missions[1].missionType, T::Distance);
    EXPECT_EQ(nine.levelMissions[9].missions[1].neededValue, 200);
}

TEST(MissionsDBShortList, FiveAuthoredLevelsGetGeneratedLevelsNamedAndPaidByTheirIndex) {
    Quorvath::process_state::reset();
    TestWorld fewer;
    fewer.loadJson(missions_scene::sceneWith(engine::Json::array({missions_scene::catalogueObject(5)})), "Level 1");
    ASSERT_NE(MissionsDB::instance.get(), nullptr);
    MissionsDB& five = *MissionsDB::instance.get();
    // Generation still begins at 7, so the list holds 5 + 114 = 119 entries and position no longer
    // equals level number: position 5 is named "7".
    ASSERT_EQ(five.levelMissions.size(), 119u) << "five authored, then 7 to 120 appended";
    EXPECT_EQ(five.levelMissions[5].levelName, "7");
    EXPECT_EQ(five.levelMissions[5].rewardValue, 50);
    EXPECT_EQ(five.levelMissions.back().levelName, "Soon");
}

TEST_F(MissionsDBTest, MaintenanceOpensEverythingOrClearsTheStore) {
    load();
    db().OpenAllLevels(3);
    EXPECT_EQ(store().getInt("Level_2_Opened"), 1);
    EXPECT_EQ(store().getInt("Mission_2_1"), 1);
    EXPECT_EQ(db().playerCurrentBillboardMission, 121);
    // Clearing reaches only the store, so memory and store disagree from here on.
    db().ResetAllLevelProgress();
    EXPECT_FALSE(store().has("Level_2_Opened"));
    EXPECT_FALSE(store().has("Mission_0_0"));
    EXPECT_TRUE(db().levelMissions[2].opened) << "memory stays as it is";
}
