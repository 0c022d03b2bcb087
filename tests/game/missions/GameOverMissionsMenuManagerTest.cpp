/*
 * Plays the end of a mission run against a whole race scene: the screen comes up, stars turn gold,
 * the reward is added, and continuing banks the coins and leads to the menu. The fixture loads
 * race, catalogue, heads-up panel, tracker and screen together, and a test completes missions on
 * the tracker before it shows the screen. The figure on the screen and the run's own coins are
 * separate amounts, each banked at most once. Balances are read from the store, so they can still
 * be checked after the race scene is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "../services/HeldAds.hpp"
#include "MissionsScene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/GameOverMissionsMenuManager.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/shell/ProcessState.hpp"
#include "game/street/ScaleTweenManager.hpp"
#include "game/util/Saturating.hpp"
#include "support/TestWorld.hpp"

using engine::Json;
using Quorvath::GameOverMissionsMenuManager;
using Quorvath::GamePlayMissionsDetector;
using Quorvath::Gen;
using Quorvath::MissionsDB;
using testing_support::HeldAds;
using testing_support::TestWorld;
using T = Quorvath::Mission::MissionType;

namespace {

// Level 0 of the fixture catalogue rewards 100 coins: Distance 200, DestroyPolice 3, RunOverPeople 2.
struct EndOfRunTest : ::testing::Test {
    TestWorld w;

    // The mode is set after the reset, so the reset cannot undo it. The ad service pointer is
    // cleared too, leaving each test without one unless it installs its own.
    void SetUp() override {
        Quorvath::process_state::reset();
        Gen::GameMode = 1;
        Quorvath::AdsManager::Instance.reset();
    }
    // Runs while the world still exists, because gtest destroys the fixture and its members only
    // after TearDown.
    void TearDown() override {
        Quorvath::process_state::reset();
        Quorvath::AdsManager::Instance.reset();
    }

    // A starting balance must be in the store before this call if the test needs one. The step
    // lets the components start.
    void load() {
        Json objects = missions_scene::raceObjects();
        objects.push_back(missions_scene::catalogueObject(7, true));
        objects.push_back(missions_scene::hudPanel("Panel"));
        objects.push_back(missions_scene::trackerObject("Panel"));
        for (auto& o : missions_scene::endOfRunObjects()) objects.push_back(o);
        w.loadJson(missions_scene::sceneWith(objects), "Level 1");
        w.step(1);
        // Set after the first step, so every run begins with 40 coins whatever the controller's
        // own start does. A test that needs another figure has to set it after load().
        controller().score = 40;
    }
    // Valid only once load() has run, since it dereferences the instance that the scene provides.
    GameOverMissionsMenuManager& menu() { return *GameOverMissionsMenuManager::instance.get(); }
    GamePlayMissionsDetector& tracker() { return *GamePlayMissionsDetector::instance.get(); }
    Quorvath::ZelkGameController& controller() {
        return *w.get("Game Controller").getComponent<Quorvath::ZelkGameController>();
    }
    std::string text(const std::string& path) { return w.get(path).getComponent<engine::Text>()->text; }
    // False for a missing sprite as well as for any other one.
    bool gold(const std::string& path) {
        auto s = w.get(path).getComponent<engine::Image>()->sprite;
        return s && s->resourcePath == "Missions/Gold Star";
    }
    std::vector<bool> topStars() {
        return {gold("Screen/Stars/Star 1"), gold("Screen/Stars/Star 2"), gold("Screen/Stars/Star 3")};
    }
    engine::Button& adButton() { return *w.get("Screen/Watch Ad").getComponent<engine::Button>(); }
    int money() { return w.rt().store().getInt("Money", 0); }
    // Three single reports reach the target of 3. Police is the second mission of level 0, so its
    // index is 1 and it belongs to row 2.
    void completePolice() {
        for (int i = 0; i < 3; ++i) tracker().UpdateMissionsCount(T::DestroyPolice, 1);
    }
    // Two seconds cover the whole entrance: the rows slide in, then the top stars turn gold.
    void showAndSettle() {
        menu().ShowGameOverMenu();
        w.run(2);
    }
    // Long enough for the coin count to end and the balance to be stored, after which the menu
    // normally loads.
    void continueAndSettle() {
        menu().ContinuButtonClicked();
        w.run(1.5);
    }
};

}  // namespace

// The rows wait at x -1080 and slide to 30, and the stars grow from scale 0 to 1, so these are the
// starting values of the entrance.
TEST_F(EndOfRunTest, HiddenUntilShownWithRowsOffScreenAndStarsAtZero) {
    load();
    EXPECT_FALSE(w.get("Screen").activeSelf());
    EXPECT_FLOAT_EQ(w.get("Screen/Row 2").getComponent<engine::RectTransform>()->anchoredPosition.x, -1080.0f);
    EXPECT_FLOAT_EQ(w.get("Screen/Stars/Star 1").transform().localScale().x, 0.0f);
    EXPECT_EQ(menu().currentScore, 0);
}

TEST_F(EndOfRunTest, OneMissionDoneAddsTheRewardSavesAndMakesTheAdLive) {
    load();
    completePolice();
    w.rt().setTimeScale(0.1f);  // the screen comes during a slowed ending
    menu().ShowGameOverMenu();
    // The run's 40 plus the level's reward of 100. The figure is right as soon as the call
    // returns, with no frame in between.
    EXPECT_EQ(menu().currentScore, 140);
    EXPECT_EQ(text("Screen/Score"), "140");
    EXPECT_TRUE(adButton().interactable);
    EXPECT_TRUE(w.get("Screen/Watch Ad").getComponent<Quorvath::ScaleTweenManager>()->enabled());
    EXPECT_EQ(text("Screen/Row 2/Text"), "Destroy 3 Police 3") << "rows copy the heads-up panel";
    EXPECT_EQ(w.get("Screen/Row 1/Icon").getComponent<engine::Image>()->sprite, tracker().GetMyMissionIcon(0));
    // The mission just completed is stored under its level and index, and one completed mission is
    // enough to open the next level. Mission 0 was not done, so its key must not even exist.
    EXPECT_EQ(w.rt().store().getInt("Mission_0_1"), 1);
    EXPECT_EQ(w.rt().store().getInt("Level_1_Opened"), 1);
    EXPECT_FALSE(w.rt().store().has("Mission_0_0"));
    EXPECT_TRUE(MissionsDB::instance->levelMissions[1].opened);

    // Real time: rows in by 0.5 s, the first top star gold at 0.6 s, no other.
    w.run(0.58);
    EXPECT_FLOAT_EQ(w.get("Screen/Row 3").getComponent<engine::RectTransform>()->anchoredPosition.x, 30.0f);
    // Row stars follow the mission, so row 2 turns gold. Top stars follow the number of missions
    // done and fill from the left, so the same mission lights top star 1.
    EXPECT_TRUE(gold("Screen/Row 2/Star"));
    EXPECT_FALSE(gold("Screen/Row 1/Star"));
    EXPECT_EQ(topStars(), (std::vector<bool>{false, false, false}));
    w.run(0.1);
    EXPECT_EQ(topStars(), (std::vector<bool>{true, false, false}));
    w.run(1.5);
    EXPECT_EQ(topStars(), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(w.get("Screen/Prompt").transform().localScale().x, 1.0f);
}

// A second showing (the driver dying behind the screen) at any moment of the first one's
// animations: the top stars turned gold still equal this run's completed missions, and the
// coins shown are the run's plus the reward, as after one showing.
TEST_F(EndOfRunTest, ASecondShowingTurnsNoMoreTopStarsGoldThanMissionsCompleted) {
    struct Case {
        double gap;  // real seconds between the two showings
        int missionsDone;
    };
    // The gaps fall while the rows are still moving (0.25), just after the first top star turns
    // gold at 0.6 s (0.65), and long after everything has settled (3.0).
    for (const Case c : {Case{0.25, 1}, Case{0.35, 1}, Case{0.65, 1}, Case{1.2, 1}, Case{3.0, 1}, Case{0.25, 2},
                         Case{0.8, 2}, Case{0.25, 0}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " s, missions done " << c.missionsDone);
        // The store outlives the load, so missions saved by earlier cases are still there. The
        // last case completes nothing and must show no gold star even so.
        load();
        if (c.missionsDone >= 1) completePolice();
        if (c.missionsDone >= 2) tracker().UpdateMissionsCount(T::RunOverPeople, 2);
        menu().ShowGameOverMenu();
        w.run(c.gap);
        menu().ShowGameOverMenu();
        w.run(3);
        const std::vector<bool> stars = topStars();
        EXPECT_EQ(std::count(stars.begin(), stars.end(), true), c.missionsDone);
        for (int i = 0; i < c.missionsDone; ++i)
            EXPECT_TRUE(stars[static_cast<size_t>(i)]) << "gold from the left, star " << i + 1;
        // The reward is paid once for the level, not per mission: one or two missions both give 40
        // + 100 = 140, and none leaves the run's 40. A second reward from the second showing would
        // make it 240.
        EXPECT_EQ(menu().currentScore, c.missionsDone > 0 ? 140 : 40);
        EXPECT_FLOAT_EQ(w.get("Screen/Row 3").getComponent<engine::RectTransform>()->anchoredPosition.x, 30.0f);
        EXPECT_FLOAT_EQ(w.get("Screen/Stars/Star 3").transform().localScale().x, 1.0f);
    }
}

// Without a completed mission there is no reward, the ad button cannot be pressed, its pulse is
// off and the next level stays closed.
TEST_F(EndOfRunTest, NoMissionDoneGivesNoRewardAndADeadAdButton) {
    load();
    showAndSettle();
    EXPECT_EQ(menu().currentScore, 40);
    EXPECT_FALSE(adButton().interactable);
    EXPECT_FALSE(w.get("Screen/Watch Ad").getComponent<Quorvath::ScaleTweenManager>()->enabled());
    EXPECT_FLOAT_EQ(w.get("Screen/Watch Ad").transform().localScale().x, 1.0f)
        << "a pulse disabled before it started never runs";
    EXPECT_EQ(topStars(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(w.rt().store().has("Level_1_Opened"));
}

TEST_F(EndOfRunTest, ContinueBanksShownAndRunCoinsThenLoadsTheMenuOrLogsItsAbsence) {
    w.rt().store().setInt("Money", 1000);
    load();
    completePolice();
    showAndSettle();
    menu().ContinuButtonClicked();
    menu().ContinuButtonClicked();  // pressed again before the menu comes
    // The labels as they last stood in this scene, before the menu replaced it.
    std::string balance, score;
    // The labels are read before each step, because the step that loads the menu removes them. The
    // limit of 200 frames turns a menu that never comes into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < 200 && w.rt().activeSceneName() == "Level 1"; ++frame) {
        balance = text("Balance");
        score = text("Screen/Score");
        w.step();
    }
    // 1000 + 140 + 40 = 1180. Banking on both presses would give 1360.
    EXPECT_EQ(money(), 1180) << "the shown 140 and the run's 40, one run banked once";
    EXPECT_EQ(balance, "1180") << "the label ends on what was stored";
    EXPECT_EQ(score, "0");
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
    EXPECT_FALSE(w.log().contains(engine::LogLevel::Error, "Main Menu"));
}

TEST_F(EndOfRunTest, NoMissionDoneBanksOnlyTheRunCoinsAndZeroCoinsMuteTheCounter) {
    w.rt().store().setInt("Money", 300);
    load();
    showAndSettle();
    continueAndSettle();
    // 300 + 40 = 340. The screen also shows 40 here, but with no reward earned that figure is not
    // banked on top of the run's coins.
    EXPECT_EQ(money(), 340);
}

TEST_F(EndOfRunTest, ARunWithoutCoinsCountsWithAMutedCounterAndKeepsTheBalance) {
    w.rt().store().setInt("Money", 300);
    load();
    // Has to follow load(), which gives the run 40 coins.
    controller().score = 0;
    showAndSettle();
    menu().ContinuButtonClicked();
    // The counter object appears when the count starts and is gone after it, so it has to be
    // caught in between.
    w.run(0.1);
    engine::SceneObject* counter = w.find("Money Counter(Clone)");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->getComponent<engine::AudioSource>()->mute);
    w.run(1.5);
    EXPECT_EQ(money(), 300);
    EXPECT_EQ(w.find("Money Counter(Clone)"), nullptr);
}

TEST_F(EndOfRunTest, ARewardedAdsFigureIsCountedOnceWithTheRunCoins) {
    w.rt().store().setInt("Money", 0);
    load();
    completePolice();
    showAndSettle();
    // The figure replaces the shown 140 instead of adding to it. Continuing then banks 700 + 40 =
    // 740.
    menu().currentScore = 700;  // what the ad service sets after a rewarded ad
    menu().UpdateCurrentScoreAfterRewarddedVideo();
    EXPECT_EQ(text("Screen/Score"), "700");
    continueAndSettle();
    EXPECT_EQ(money(), 740);
}

// Two buttons can bank the run's coins, this screen's and the free-mode one, and whichever comes
// first must leave nothing of them for the other. This test tries one order and the next test the
// other.
TEST_F(EndOfRunTest, TheFreeModeCollectAndTheScreenNeverBothBankTheRunCoins) {
    // The screen first: a later collect banks nothing more.
    w.rt().store().setInt("Money", 1000);
    load();
    completePolice();
    showAndSettle();
    menu().ContinuButtonClicked();
    controller().GameOverContinuButtonClicked();  // before the menu replaces the race scene
    w.run(2);
    // Counting the run's 40 twice would give 1220.
    EXPECT_EQ(money(), 1180);
}

TEST_F(EndOfRunTest, ACollectFirstLeavesTheScreenOnlyItsShownCoins) {
    w.rt().store().setInt("Money", 1000);
    load();
    completePolice();
    showAndSettle();
    controller().GameOverContinuButtonClicked();
    w.run(2);
    // Only the run's 40 has been banked and the shown 140 is still open. The screen must still be
    // there for the next call.
    EXPECT_EQ(money(), 1040);
    continueAndSettle();
    EXPECT_EQ(money(), 1180) << "the run's 40 once, the shown 140 once";
}

TEST_F(EndOfRunTest, LeavingTheSceneDuringTheCountStillBanksOnce) {
    w.rt().store().setInt("Money", 1000);
    load();
    completePolice();
    showAndSettle();
    menu().ContinuButtonClicked();
    // In the middle of the count, when the balance in the store has not changed yet.
    w.run(0.2);
    EXPECT_EQ(money(), 1000) << "not banked yet";
    w.loadJson(missions_scene::sceneWith(Json::array()), "Level 2");
    // No frame has run since the load, so leaving the scene must itself have banked the coins. The
    // steps after it show that nothing of the old count banks them again.
    EXPECT_EQ(money(), 1180);
    w.step(5);
    EXPECT_EQ(money(), 1180);
}

TEST_F(EndOfRunTest, CoinsStopAtTheLargestBalanceInsteadOfWrapping) {
    // Only 10 below the limit, while this run brings 180, so a plain int addition would overflow.
    w.rt().store().setInt("Money", std::numeric_limits<int>::max() - 10);
    load();
    completePolice();
    showAndSettle();
    continueAndSettle();
    EXPECT_EQ(money(), std::numeric_limits<int>::max());
    EXPECT_EQ(Quorvath::saturating::add(std::numeric_limits<int>::max(), 5), std::numeric_limits<int>::max());
    EXPECT_EQ(Quorvath::saturating::add(5, 7), 12);
}

TEST_F(EndOfRunTest, EveryThirdRaceLoadGoesThroughTheInterstitial) {
    load();
    engine::SceneObject& adsObject = w.rt().createObject("Ads");
    w.rt().markPersistent(adsObject);  // the ad service outlives the race scene, as the real one does
    auto& ads = adsObject.addComponent<HeldAds>();
    Quorvath::AdsManager::Instance = &ads;
    // A count of 3 sends the way to the menu through an interstitial. Compare the later test that
    // uses 4.
    Gen::gamePlayCounter = 3;
    showAndSettle();
    continueAndSettle();
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(w.rt().activeSceneName(), "Level 1") << "waits for the ad to close";
    // Stops the test here when no continuation was held, because the next line calls it. That call
    // stands in for the player closing the ad, and only then does the menu load.
    ASSERT_TRUE(ads.pending);
    ads.pending();
    w.step(1);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
}

// With no ad service the interstitial's continuation runs directly: no crash, on to the menu.
TEST_F(EndOfRunTest, EveryThirdRaceLoadWithoutTheAdServiceStillReachesTheMenu) {
    load();
    // The fixture leaves the ad service unset, so the count asks for an ad that nobody can show.
    Gen::gamePlayCounter = 3;
    showAndSettle();
    continueAndSettle();
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "AdsManager missing: the interstitial is skipped"));
}

TEST_F(EndOfRunTest, OtherRaceLoadsGoStraightToTheMenu) {
    load();
    engine::SceneObject& adsObject = w.rt().createObject("Ads");
    w.rt().markPersistent(adsObject);  // the ad service outlives the race scene, as the real one does
    auto& ads = adsObject.addComponent<HeldAds>();
    Quorvath::AdsManager::Instance = &ads;
    // One past the count that brings an ad: the service is present but must not be asked.
    Gen::gamePlayCounter = 4;
    showAndSettle();
    continueAndSettle();
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
}

TEST_F(EndOfRunTest, ALevelOutsideTheCatalogueGivesNoRewardAndNoBadRead) {
    load();
    completePolice();
    // Changed after the missions were completed on the tracker, so the screen finds a finished
    // mission but no level to take the reward from. It keeps the run's 40 and logs an error with
    // the level number.
    Gen::missionIndex = 500;
    showAndSettle();
    EXPECT_EQ(menu().currentScore, 40);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "Level 500"));
}
