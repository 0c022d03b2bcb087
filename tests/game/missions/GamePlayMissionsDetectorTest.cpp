/*
 * Runs the in-race mission tracker inside small scenes built from JSON and checks what the player,
 * the catalogue, the store and the run controller see of it. Progress comes in two ways: reported
 * events go straight to the tracker, while distance is driven by placing the car and stepping a
 * frame. The tracker, the catalogue and the values in Gen are reached through statics, so state
 * that steers a run (mode, theme, level index, stored missions) has to be set before the scene
 * loads. Completion lives in memory during the run and reaches the store through a separate save.
 */
#include <gtest/gtest.h>

#include "MissionsScene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/race/CarDistanceCalculator.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/shell/ProcessState.hpp"
#include "support/TestWorld.hpp"

using engine::Json;
using Quorvath::GamePlayMissionsDetector;
using Quorvath::Gen;
using Quorvath::Mission;
using Quorvath::MissionsDB;
using testing_support::TestWorld;
using T = Mission::MissionType;

namespace {

// Helper indices count from 0 while the scene's objects count from 1, so row(0) reads "Panel/Row
// 1/Text". The helpers dereference what they look up without checking, so a test must load a scene
// first.
struct TrackerTest : ::testing::Test {
    TestWorld w;

    void SetUp() override {
        // The reset comes first because mode 1 has to be in place when the scene loads; in mode 0
        // the tracker removes itself.
        Quorvath::process_state::reset();
        Gen::GameMode = 1;
    }

    void load(Json trackerExtra = Json::object()) {
        Json objects = missions_scene::raceObjects();
        objects.push_back(missions_scene::catalogueObject(7, true));
        objects.push_back(missions_scene::hudPanel("Panel"));
        objects.push_back(missions_scene::trackerObject("Panel", std::move(trackerExtra)));
        w.loadJson(missions_scene::sceneWith(objects), "Level 1");
        // The single frame lets the tracker bind its level and fill its rows before a test reads
        // them.
        w.step(1);
    }
    GamePlayMissionsDetector& tracker() { return *GamePlayMissionsDetector::instance.get(); }
    std::string row(int i) {
        return w.get("Panel/Row " + std::to_string(i + 1) + "/Text").getComponent<engine::Text>()->text;
    }
    engine::Image& image(int i, const char* part) {
        return *w.get("Panel/Row " + std::to_string(i + 1) + "/" + part).getComponent<engine::Image>();
    }
    bool goldStar(int i) {
        // A star without a sprite counts as not gold, so the check fails normally instead of
        // dereferencing null.
        auto s = image(i, "Star").sprite;
        return s && s->resourcePath == "Missions/Gold Star";
    }
    // Hands out a reference into level 0 of the catalogue, so address comparisons work and later
    // changes to the record show through it. It fits tests that leave the level index at 0.
    Mission& catalogueMission(int i) { return MissionsDB::instance->levelMissions[0].missions[static_cast<size_t>(i)]; }
    void report(T type, int times = 1) {
        // Sends separate reports of 1, as single hits would arrive: report(type, 4) is four calls,
        // not one call with 4.
        for (int k = 0; k < times; ++k) tracker().UpdateMissionsCount(type, 1);
    }
    void driveTo(float z) {
        // Moves the car in one jump rather than driving it, so the distance can pass a target by
        // any amount within the one frame that follows.
        w.get("Car").transform().setPosition({0, 0, z});
        w.step(1);
    }
    Quorvath::ZelkGameController& controller() {
        return *w.get("Game Controller").getComponent<Quorvath::ZelkGameController>();
    }
};

}  // namespace

TEST_F(TrackerTest, BindsLevelZeroAndClearsItsFlagsInMemoryAtRunStart) {
    // The key reads level 0, mission 1. It is written before load so that the run starts with a
    // mission finished earlier, and the checks can tell the cleared flag from the kept store
    // entry.
    w.rt().store().setInt("Mission_0_1", 1);
    load();
    ASSERT_NE(GamePlayMissionsDetector::instance.get(), nullptr);
    EXPECT_TRUE(tracker().bound());
    EXPECT_EQ(tracker().mission(1), &catalogueMission(1)) << "the catalogue's own record, not a copy";
    EXPECT_FALSE(catalogueMission(1).isCompleted) << "cleared in memory";
    EXPECT_EQ(w.rt().store().getInt("Mission_0_1"), 1) << "the store keeps the earlier completion";
    EXPECT_TRUE(Gen::DistanceMissionFlag);
    EXPECT_EQ(row(0), "Cover a distance of 200 meters 0");
    EXPECT_EQ(row(1), "Destroy 3 Police 0");
    EXPECT_EQ(row(2), "Run Over 2 People 0");
    ASSERT_TRUE(image(0, "Icon").sprite);
    EXPECT_EQ(image(0, "Icon").sprite->resourcePath, "Missions/Icons/00 Distance");
    EXPECT_EQ(image(2, "Icon").sprite->resourcePath, "Missions/Icons/02 People Desert");
    EXPECT_EQ(tracker().GetMyMissionText(1), "Destroy 3 Police 0");
    EXPECT_EQ(tracker().GetMyMissionIcon(1), image(1, "Icon").sprite);
}

// Theme 5 has no people icon, so that sprite stays empty, while the distance icon does not depend
// on the theme and is still found.
TEST_F(TrackerTest, ThemeOutsideTheRangeLeavesThemedIconsEmpty) {
    Gen::theme = 5;
    load();
    EXPECT_TRUE(image(0, "Icon").sprite) << "distance looks the same in every theme";
    EXPECT_FALSE(image(2, "Icon").sprite);
}

TEST_F(TrackerTest, ReportsMoveTheirRowAndADoneMissionTurnsItsStar) {
    load();
    // The level asks for distance, police and people, so a tree report matches no row and must
    // leave the others alone.
    report(T::DestroyTrees);
    EXPECT_EQ(row(1), "Destroy 3 Police 0") << "no unfinished row has that type";
    report(T::DestroyPolice, 2);
    EXPECT_EQ(row(1), "Destroy 3 Police 2");
    EXPECT_FALSE(goldStar(1));
    auto& audio = *w.get("Tracker").getComponent<engine::AudioSource>();
    EXPECT_EQ(audio.oneShotsPlaying(), 0);
    // The third report takes the count from 2 to the target of 3, which is the moment the star,
    // the flag and the sound change together.
    report(T::DestroyPolice);
    EXPECT_EQ(row(1), "Destroy 3 Police 3");
    EXPECT_TRUE(goldStar(1));
    EXPECT_TRUE(catalogueMission(1).isCompleted);
    EXPECT_EQ(audio.oneShotsPlaying(), 1) << "starSound1 once";
    EXPECT_TRUE(tracker().GetIfPlayerShouldBeRwarded());
    // Four more reports would make 7 if the row still counted; both the text and the count must
    // stay at 3.
    report(T::DestroyPolice, 4);
    EXPECT_EQ(row(1), "Destroy 3 Police 3") << "a done row is frozen";
    EXPECT_EQ(tracker().missionCounts[1], 3);
    EXPECT_EQ(w.rt().store().has("Mission_0_1"), false) << "saved only at the end of the run";
}

TEST_F(TrackerTest, DistanceRowFollowsTheRunAndAJumpPastTheTargetShowsTheJump) {
    load();
    driveTo(120);
    EXPECT_EQ(row(0), "Cover a distance of 200 meters 120");
    driveTo(250);
    EXPECT_EQ(row(0), "Cover a distance of 200 meters 250") << "the refresh before the test shows the jump";
    // The stored count is held at the target although the row reads 250: the text is written from
    // the raw distance, and the count is then cut to 200.
    EXPECT_EQ(tracker().missionCounts[0], 200);
    EXPECT_TRUE(goldStar(0));
    driveTo(400);
    EXPECT_EQ(row(0), "Cover a distance of 200 meters 250") << "frozen once done";
}

TEST_F(TrackerTest, AllThreeDoneEndTheRunOnceInSlowMotion) {
    load();
    report(T::DestroyPolice, 3);
    report(T::RunOverPeople, 2);
    EXPECT_FALSE(controller().isGameOver);
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 1.0f);
    // Police and people are done already, so passing 200 meters completes the last open mission,
    // and that frame ends the run.
    driveTo(205);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, "All Missions Done"));
    EXPECT_TRUE(controller().isGameOver) << "\"GameOver\" reached the run controller";
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 0.1f);
    // Further frames with all missions still done must not end the run again, so the log line
    // count stays at 1.
    w.step(5);
    EXPECT_EQ(missions_scene::linesOf(w.log(), engine::LogLevel::Info, "All Missions Done"), 1);
}

TEST_F(TrackerTest, ASecondRunOfTheSameLevelStartsEveryRowOpen) {
    load();
    report(T::DestroyPolice, 3);
    // Saving writes the finished mission to the store, which gives the second run both a stored
    // completion and a set flag in memory to start from.
    tracker().SaveCurrentMissionProgress();
    EXPECT_EQ(w.rt().store().getInt("Mission_0_1"), 1);
    // No catalogue object is added this time: the record checked below is reached through the same
    // static instance, which must outlive the first scene for its flag to be seen cleared.
    Json objects = missions_scene::raceObjects();
    objects.push_back(missions_scene::hudPanel("Panel"));
    objects.push_back(missions_scene::trackerObject("Panel"));
    w.loadJson(missions_scene::sceneWith(objects), "Level 1");
    w.step(1);
    EXPECT_FALSE(catalogueMission(1).isCompleted);
    EXPECT_EQ(row(1), "Destroy 3 Police 0");
}

TEST_F(TrackerTest, FreeModeRemovesTheTrackerAndItsPanelAndCountsNothing) {
    Gen::GameMode = 0;
    Json objects = missions_scene::raceObjects();
    objects.push_back(missions_scene::catalogueObject());
    objects.push_back(missions_scene::hudPanel("Panel"));
    objects.push_back(missions_scene::trackerObject("Panel"));
    w.loadJson(missions_scene::sceneWith(objects), "Level 1");
    ASSERT_NE(GamePlayMissionsDetector::instance.get(), nullptr);
    // Called before the first frame, while the tracker still exists; the step below is what
    // removes it. Even a report of 5, above the police target of 3, must count nothing in free
    // mode.
    tracker().UpdateMissionsCount(T::DestroyPolice, 5);
    EXPECT_EQ(tracker().missionCounts[1], 0);
    w.step(1);
    EXPECT_EQ(w.find("Tracker"), nullptr);
    EXPECT_EQ(w.find("Panel"), nullptr);
    EXPECT_EQ(GamePlayMissionsDetector::instance.get(), nullptr);
    EXPECT_FALSE(Gen::DistanceMissionFlag);
    EXPECT_FALSE(catalogueMission(1).isCompleted);
}

TEST_F(TrackerTest, TestSwitchesForceTheModeAndFreeModeWins) {
    struct Row {
        bool missions, free;
        int mode;
        float speed;
    };
    // With both switches on the free mode row applies: mode 0 and speed 13, the same as with the
    // free switch alone.
    for (Row r : {Row{true, false, 1, 0}, Row{false, true, 0, 13}, Row{true, true, 0, 13}}) {
        SCOPED_TRACE(r.missions * 2 + r.free);
        Quorvath::process_state::reset();
        // Level 4 and theme 2 are deliberately not 0, so the missions case can show that forcing
        // the mode also sets both back to 0.
        Gen::missionIndex = 4;
        Gen::theme = 2;
        TestWorld fresh;
        Json objects = missions_scene::raceObjects();
        objects.push_back(missions_scene::catalogueObject());
        objects.push_back(missions_scene::hudPanel("Panel"));
        objects.push_back(missions_scene::trackerObject(
            "Panel", {{"missionsGameModeFlag", r.missions}, {"freeGameModeFlag", r.free}}));
        fresh.loadJson(missions_scene::sceneWith(objects), "Level 1");
        fresh.step(1);
        EXPECT_EQ(Gen::GameMode, r.mode);
        EXPECT_FLOAT_EQ(Gen::playerCarSpeed, r.speed);
        if (r.mode == 1) {
            EXPECT_EQ(Gen::missionIndex, 0);
            EXPECT_EQ(Gen::theme, 0);
        }
        // The panel survives in missions mode and is removed with the tracker in free mode, so its
        // presence must agree with the mode.
        EXPECT_EQ(fresh.find("Panel") != nullptr, r.mode == 1);
    }
}

TEST_F(TrackerTest, ALevelWithoutThreeMissionsIsNotTrackedAndNothingBreaks) {
    Gen::missionIndex = 120;  // the placeholder
    load();
    EXPECT_FALSE(tracker().bound());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "Level 120 has no three missions"));
    // With nothing bound, reports, the reward question and the save must all pass without effect;
    // in particular the save must not open the level after 120.
    report(T::DestroyPolice, 3);
    EXPECT_FALSE(tracker().GetIfPlayerShouldBeRwarded());
    tracker().SaveCurrentMissionProgress();
    EXPECT_FALSE(w.rt().store().has("Level_121_Opened"));
}
