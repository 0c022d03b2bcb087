// Run controller: the game-over sequence, the free-mode collect, the rewarded-ad entry, and a
// second "GameOver" that must never lose coins already granted.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ZelkGameControllerFixture.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Json.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace race_test {
namespace {

constexpr const char* kCoinsText = "GameOverCanvas/Base/Free Mode Menu 1/Current Coins Icon/Text";
constexpr const char* kMissionsCoinsText = "GameOverCanvas/Base/Game Over Missions Menu 1/Current Coins Icon/Text";
constexpr const char* kBalanceText = "GameOverCanvas/Base/Coins BG/Coins Text";
constexpr const char* kFreeModeMenu1 = "GameOverCanvas/Base/Free Mode Menu 1";
constexpr const char* kFreeModeMenu2 = "GameOverCanvas/Base/Free Mode Menu 2";

class ZelkGameControllerGameOverTest : public ZelkGameControllerTest {
protected:
    // A run that has ended with `score` coins: no shop, so no coin timer changes the score.
    ZelkGameController& endedRun(int score, int balance, const std::string& scene = "Level 1",
                                 Json fields = Json::object()) {
        // The balance goes into the store before the scene loads, so the controller finds it from
        // its first frame. The shop and score set here override the same keys in the caller's
        // fields.
        store().setInt("Money", balance);
        fields["shopMenu"] = nullptr;
        fields["score"] = score;
        ZelkGameController& gc = load(fields, scene);
        w.step();
        return gc;
    }
    // A failed ASSERT in a helper returns from the helper only, so the test itself carries on and
    // fails again at its own checks.
    void showScreen() {
        sendGameOver(0);
        ASSERT_GT(framesUntilGameOverScreen(), 0);
    }
    // Sent by name, as a button would do it, so the spelling must equal the controller's method
    // name. The ASSERT checks that the message found a receiver.
    void collect() { ASSERT_TRUE(w.rt().sendMessage(w.get("Controller"), "GameOverContinuButtonClicked")); }
    // The balance label each frame, for `seconds`.
    std::vector<std::string> balanceLabelOver(double seconds) {
        // Each label is read after its step, so the first entry is the text one frame on; 1.0 s
        // gives 60 entries.
        std::vector<std::string> seen;
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            w.step();
            seen.push_back(text(kBalanceText));
        }
        return seen;
    }
    // Call this after the scene is loaded, since the menu is an object in the world. The instance
    // is set by hand because the fake's created() does nothing.
    FakeMissionsMenu& missionsMenu() {
        auto& menu = w.rt().createObject("Missions Menu").addComponent<FakeMissionsMenu>();
        Quorvath::GameOverMissionsMenuManager::instance = &menu;
        return menu;
    }
    FakeAds& ads() {
        auto& a = w.rt().createObject("Ads").addComponent<FakeAds>();
        Quorvath::AdsManager::Instance = &a;
        return a;
    }
    // Gives the tracker a frame before setting its distance, so start-up work in that frame cannot
    // overwrite the test's figure. Call it after endedRun and before the collect that reads the
    // distance.
    Quorvath::CarDistanceCalculator& distanceTracker(float metres) {
        auto& calc = w.rt().createObject("Tracker").addComponent<Quorvath::CarDistanceCalculator>();
        w.step();
        calc.totalDistance = metres;
        Quorvath::CarDistanceCalculator::instance = &calc;
        return calc;
    }
};

TEST_F(ZelkGameControllerGameOverTest, ScreenComesAfter1_2RealSecondsAtHalfTimeScale) {
    ZelkGameController& gc = load();
    w.run(2);
    Gen::playerDieFlag = true;
    // At half speed a wait in game time would take 144 frames; the 72 or 73 expected below show
    // that the delay runs in real time.
    w.rt().setTimeScale(0.5f);
    sendGameOver(1.2f);
    // Checked without a step in between: the message sets the flag at once, and only the screen
    // waits for the delay.
    EXPECT_TRUE(gc.isGameOver) << "the keys switch to restart and menu at once";
    const int frames = framesUntilGameOverScreen();
    // 1.2 s at 60 frames a second; a frame of slack for where the wait lands.
    EXPECT_GE(frames, 72);
    EXPECT_LE(frames, 73);
    EXPECT_FALSE(active("GameCanvas"));
    EXPECT_FALSE(active("PauseCanvas"));
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 0.5f) << "the ending's slow motion stays";
}

TEST_F(ZelkGameControllerGameOverTest, ScreenShowsTheRunsCoinsAndTheBalance) {
    endedRun(37, 100);
    showScreen();
    EXPECT_EQ(text(kCoinsText), "37");
    EXPECT_EQ(text(kBalanceText), "100");
}

TEST_F(ZelkGameControllerGameOverTest, NoSteeringOnceTheGameOverHasBegun) {
    // Without a start delay the car can be steered straight away.
    ZelkGameController& gc = load({{"startDelay", 0}});
    input().setAxis("Horizontal", 1);
    w.run(0.5);
    // Proves that steering works first; otherwise the unchanged direction at the end would also
    // pass for a car that had not steered at all.
    ASSERT_GT(gc.playerDirection, 0);
    const float before = gc.playerDirection;
    // The delay of 5 s outlasts the half second below, so the check falls in the wait before the
    // screen appears.
    sendGameOver(5);
    w.run(0.5);
    EXPECT_FLOAT_EQ(gc.playerDirection, before);
}

TEST_F(ZelkGameControllerGameOverTest, CollectCounts100To137AndStores137) {
    endedRun(37, 100);
    showScreen();
    collect();
    EXPECT_FALSE(active(kFreeModeMenu1));

    const std::vector<std::string> seen = balanceLabelOver(1.0);
    // The label runs ahead of the store: after one second it reads 137 while the stored balance is
    // still 100. The coins are banked in the 0.3 s that follow.
    EXPECT_EQ(store().getInt("Money"), 100) << "the coins reach the balance at the end of the collect";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "100");
    EXPECT_EQ(seen.back(), "137");
    // The loop wants a count that does not fall and has at least one value strictly between 100
    // and 137, so a label that jumps straight to the total fails.
    bool intermediate = false;
    int last = 100;
    for (const auto& s : seen) {
        const int v = std::stoi(s);
        EXPECT_GE(v, last) << "the count only goes up";
        last = v;
        intermediate |= v > 100 && v < 137;
    }
    EXPECT_TRUE(intermediate);
    EXPECT_EQ(w.rt().findByName("Money Counter(Clone)"), nullptr) << "the counter is gone after the clip";
    EXPECT_EQ(audio().count(engine::AudioEventKind::Play, "Cash Register"), 1);

    w.run(0.3);
    EXPECT_EQ(store().getInt("Money"), 137);
    EXPECT_EQ(text(kBalanceText), "137");
    EXPECT_TRUE(active(kFreeModeMenu2));
}

TEST_F(ZelkGameControllerGameOverTest, ZeroCoinRunPlaysAMutedCounterAndStillTheCashRegister) {
    endedRun(0, 100);
    showScreen();
    collect();
    // A quarter of a second in, the counter still exists and can be examined; after a full second
    // it is gone.
    w.run(0.25);
    engine::SceneObject* counter = w.rt().findByName("Money Counter(Clone)");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->getComponent<engine::AudioSource>()->mute);
    const std::vector<std::string> seen = balanceLabelOver(1.0);
    for (const auto& s : seen) EXPECT_EQ(s, "100");
    EXPECT_EQ(audio().count(engine::AudioEventKind::Play, "Cash Register"), 1);
    EXPECT_EQ(store().getInt("Money"), 100);
}

TEST_F(ZelkGameControllerGameOverTest, MissingMoneyCounterStillBanksTheCoins) {
    // Puts a sound where the controller expects a template, so no counter can be created from that
    // path. The collect must finish without it and log an error naming the path.
    w.rt().resources().addJson(ZelkGameController::kMoneyCounterPath, Json::parse(R"({"kind": "audio", "length": 1})"));
    endedRun(37, 100);
    showScreen();
    collect();
    w.run(1.5);
    EXPECT_EQ(store().getInt("Money"), 137);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, ZelkGameController::kMoneyCounterPath));
}

constexpr const char* kCurrentDistanceText = "GameOverCanvas/Base/Free Mode Menu 2/Current Distance Text";
constexpr const char* kHighDistanceText = "GameOverCanvas/Base/Free Mode Menu 2/High Distance Text";

// The two distance strings in English and French, and the controller fields that name them.
Json distanceStringFields(engine::Localization& loc) {
    // Both French entries differ from the English ones in more than the number, so a text left in
    // the old language shows up in the comparison.
    loc.addTableJson(Json::parse(R"({"kind": "strings", "table": "Race", "locale": "en",
        "entries": {"current": "Distance: {0} m", "best": "Best: {0} m"}})"));
    loc.addTableJson(Json::parse(R"({"kind": "strings", "table": "Race", "locale": "fr",
        "entries": {"current": "Distance : {0} m", "best": "Record : {0} m"}})"));
    return Json{{"localStringCurrentDistance", {{"table", "Race"}, {"entry", "current"}}},
                {"localStringHighDistance", {{"table", "Race"}, {"entry", "best"}}}};
}

// The stored values are the best distance in whole metres before and after the run, and the
// strings are the full label texts in English.
struct DistanceCase {
    float metres;
    int storedBefore;
    int storedAfter;
    std::string current;
    std::string best;
};

class CollectDistance : public ZelkGameControllerGameOverTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(CollectDistance, ShowsThisRunsAndTheBestDistanceInWholeMetres) {
    const DistanceCase c = GetParam();
    // The earlier best is stored before the run is loaded, so it counts as a previous record and
    // not as part of this run.
    store().setInt(Quorvath::CarDistanceCalculator::kHighDistanceKey, c.storedBefore);
    endedRun(5, 0, "Level 1", distanceStringFields(*w.rt().service<engine::Localization>()));
    distanceTracker(c.metres);
    showScreen();
    collect();
    w.run(1.5);
    EXPECT_EQ(store().getInt(Quorvath::CarDistanceCalculator::kHighDistanceKey), c.storedAfter);
    EXPECT_EQ(text(kCurrentDistanceText), c.current);
    EXPECT_EQ(text(kHighDistanceText), c.best);
}

// The first case sets a record from nothing. In the second, 249.9 is cut to 249, not rounded to
// 250, both in the store and in the labels. In the third, 120 does not beat 300, so the record
// stays while the label for this run shows 120.
INSTANTIATE_TEST_SUITE_P(ZelkGameController, CollectDistance,
                         ::testing::Values(DistanceCase{250, 0, 250, "Distance: 250 m", "Best: 250 m"},
                                           DistanceCase{249.9f, 0, 249, "Distance: 249 m", "Best: 249 m"},
                                           DistanceCase{120, 300, 300, "Distance: 120 m", "Best: 300 m"}));

TEST_F(ZelkGameControllerGameOverTest, DistanceTextsFollowALanguageChange) {
    auto& loc = *w.rt().service<engine::Localization>();
    endedRun(5, 0, "Level 1", distanceStringFields(loc));
    distanceTracker(250);
    showScreen();
    collect();
    w.run(1.5);
    ASSERT_EQ(text(kHighDistanceText), "Best: 250 m");
    // The language changes after the collect has filled in the labels, and no further collect
    // follows. One frame later both texts must have been rewritten with the same 250 m.
    loc.setSelectedLocale(loc.localeIndexOfCode("fr"));
    w.step();
    EXPECT_EQ(text(kCurrentDistanceText), "Distance : 250 m");
    EXPECT_EQ(text(kHighDistanceText), "Record : 250 m");
}

TEST_F(ZelkGameControllerGameOverTest, CollectWithoutADistanceTrackerWarnsAndStillBanks) {
    // No tracker is created here, so the distance part has nothing to read; the 5 coins must still
    // reach the balance of 10.
    endedRun(5, 10);
    showScreen();
    collect();
    w.run(1.5);
    EXPECT_EQ(store().getInt("Money"), 15);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "CarDistanceCalculator"));
}

// The test scenes have no files, so a reload or menu load shows up as a "not found" line naming it.
TEST_F(ZelkGameControllerGameOverTest, SubmitAtGameOverRestartsWithTheRunFlagsCleared) {
    ZelkGameController& gc = load({{"startDelay", 0}}, "Keys Test");
    w.step();
    // Both flags are raised first, so finding them false afterwards proves that the restart
    // cleared them.
    Gen::playerDieFlag = Gen::playerGamePlaySpawned = true;
    // The long delay keeps the screen away: the keys must already mean restart and menu while the
    // game over is still waiting.
    sendGameOver(5);
    input().pressButton("Submit");
    w.step();
    EXPECT_FALSE(Gen::playerDieFlag);
    EXPECT_FALSE(Gen::playerGamePlaySpawned);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "Scene \"Keys Test\" not found"));
    EXPECT_FALSE(gc.isPaused);
}

TEST_F(ZelkGameControllerGameOverTest, CancelAtGameOverLeavesForTheMenuInsteadOfPausing) {
    ZelkGameController& gc = load({{"startDelay", 0}, {"mainMenuLevelName", "No Menu Here"}});
    w.step();
    sendGameOver(5);
    input().pressButton("Cancel");
    w.step();
    EXPECT_FALSE(gc.isPaused);
    // Pausing stops game time, so an unchanged time scale is a second sign that Cancel did not
    // pause.
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 1);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "Scene \"No Menu Here\" not found"));
}

// ---- best score and sound -----------------------------------------------------------------------

TEST_F(ZelkGameControllerGameOverTest, BeatenHighScoreIsStoredUnderTheScenesKey) {
    store().setInt("Level 2HighScore", 30);
    ZelkGameController& gc = endedRun(45, 0, "Level 2");
    showScreen();
    EXPECT_EQ(gc.highScore, 45);
    EXPECT_EQ(store().getInt("Level 2HighScore"), 45);
    // The key is the scene name followed by "HighScore", so a record in "Level 2" must leave no
    // entry for "Level 1".
    EXPECT_FALSE(store().has("Level 1HighScore"));
}

TEST_F(ZelkGameControllerGameOverTest, LowerScoreLeavesTheHighScore) {
    // The stored record of 80 is above the run's 45, so both the controller's field and the store
    // must keep 80.
    store().setInt("Level 1HighScore", 80);
    ZelkGameController& gc = endedRun(45, 0);
    showScreen();
    EXPECT_EQ(gc.highScore, 80);
    EXPECT_EQ(store().getInt("Level 1HighScore"), 80);
}

TEST_F(ZelkGameControllerGameOverTest, GameOverSoundPlaysOnTheSoundObjectAtPitchOne) {
    endedRun(1, 0);
    // Starts from another pitch, so that a pitch of 1 afterwards can only come from the game over
    // itself.
    w.get("Sound").getComponent<engine::AudioSource>()->pitch = 0.5f;
    showScreen();
    EXPECT_EQ(audio().count(engine::AudioEventKind::OneShot, "Game Over"), 1);
    EXPECT_FLOAT_EQ(w.get("Sound").getComponent<engine::AudioSource>()->pitch, 1);
}

TEST_F(ZelkGameControllerGameOverTest, WithoutAGameOverCanvasOnlyTheInRaceCanvasesHide) {
    load({{"shopMenu", nullptr}, {"gameOverCanvas", nullptr}});
    w.step();
    // Shown by hand, so that finding it hidden below means the game over hid it.
    w.get("GameCanvas").setActive(true);
    // Errors are compared with this count instead of zero, so lines logged while loading do not
    // fail the test.
    const int errors = w.log().count(engine::LogLevel::Error);
    sendGameOver(0);
    // With no screen to wait for, a fixed number of frames takes the place of
    // framesUntilGameOverScreen().
    w.step(3);
    EXPECT_FALSE(active("GameCanvas"));
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), errors);
}

// ---- missions mode ----------------------------------------------------------------------------

TEST_F(ZelkGameControllerGameOverTest, MissionsModeShowsTheMissionsMenuThenTheBestScoreAFrameLater) {
    // 1 selects missions mode; it is set before the scene loads, so the whole run is in that mode.
    Gen::GameMode = 1;
    endedRun(45, 0);
    FakeMissionsMenu& menu = missionsMenu();
    sendGameOver(0);
    ASSERT_GT(framesUntilGameOverScreen(), 0);
    EXPECT_EQ(menu.shows, 1);
    EXPECT_FALSE(active("GameOverCanvas/Panels/Free Mode Panel"));
    EXPECT_TRUE(active("GameOverCanvas/Panels/First"));
    // In missions mode the best score and the sound come one frame after the menu, so both are
    // checked as absent here and as present after the next step.
    EXPECT_FALSE(store().has("Level 1HighScore")) << "one frame after the menu";
    EXPECT_EQ(audio().count(engine::AudioEventKind::OneShot, "Game Over"), 0);
    w.step();
    EXPECT_EQ(store().getInt("Level 1HighScore"), 45);
    EXPECT_EQ(audio().count(engine::AudioEventKind::OneShot, "Game Over"), 1);
}

TEST_F(ZelkGameControllerGameOverTest, MissingMissionsMenuIsSkippedWithAWarning) {
    Gen::GameMode = 1;
    endedRun(45, 0);
    showScreen();
    // The extra frame is needed even without a menu, because the best score is still stored one
    // frame after the screen.
    w.step();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "GameOverMissionsMenuManager"));
    EXPECT_EQ(store().getInt("Level 1HighScore"), 45);
}

// ---- rewarded ad ------------------------------------------------------------------------------

struct WatchAdCase {
    // Mode 0 offers five times the run's coins and mode 1 five times the figure on the missions
    // menu; requested is the amount the ad service should receive.
    int gameMode;
    int runCoins;
    int shownOnMissionsMenu;
    int requested;
};

class WatchAd : public ZelkGameControllerGameOverTest, public ::testing::WithParamInterface<WatchAdCase> {};

TEST_P(WatchAd, AsksForFiveTimesTheShownCoins) {
    const WatchAdCase c = GetParam();
    Gen::GameMode = c.gameMode;
    endedRun(c.runCoins, 0);
    FakeAds& a = ads();
    // The screen is not shown in this test, so the fake menu does not recompute this figure before
    // the click.
    missionsMenu().currentScore = c.shownOnMissionsMenu;
    ASSERT_TRUE(w.rt().sendMessage(w.get("Controller"), "WatchAdButtonClicked"));
    EXPECT_EQ(a.requested, c.requested);
    // Needed before back(), which is undefined on an empty list.
    ASSERT_FALSE(analytics().events().empty());
    EXPECT_EQ(analytics().events().back(), (platform::AnalyticsEvent{"reward_ad_clicked", {{"source", "game_play"}}}));
}

// In each of the first two cases the other mode's figure would give a wrong amount: 40 x 5 = 200
// and not 4995, 30 x 5 = 150 and not 200. The third shows that a run without coins still asks for
// an ad, with an amount of 0.
INSTANTIATE_TEST_SUITE_P(ZelkGameController, WatchAd,
                         ::testing::Values(WatchAdCase{0, 40, 999, 200}, WatchAdCase{1, 40, 30, 150},
                                           WatchAdCase{0, 0, 0, 0}));

// Once the ad service has granted the reward, the offer is gone: a second ask would offer five
// times coins already multiplied (30, 150, 750 ...).
TEST_P(WatchAd, IsOfferedOnceThenAsksForNothing) {
    const WatchAdCase c = GetParam();
    Gen::GameMode = c.gameMode;
    ZelkGameController& gc = endedRun(c.runCoins, 0);
    FakeAds& a = ads();
    missionsMenu().currentScore = c.shownOnMissionsMenu;
    showScreen();
    gc.RewardedAdUsed();
    // Counted after the screen has appeared, so events sent while showing it are not mistaken for
    // a click.
    const size_t eventsBefore = analytics().events().size();
    ASSERT_TRUE(w.rt().sendMessage(w.get("Controller"), "WatchAdButtonClicked"));
    EXPECT_EQ(a.requested, -1) << "no second rewarded ad";
    EXPECT_EQ(analytics().events().size(), eventsBefore) << "no click counted for an offer not shown";
}

TEST_F(ZelkGameControllerGameOverTest, WatchAdWithoutTheAdServiceWarns) {
    endedRun(40, 0);
    ASSERT_TRUE(w.rt().sendMessage(w.get("Controller"), "WatchAdButtonClicked"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "AdsManager"));
}

TEST_F(ZelkGameControllerGameOverTest, CoinsAfterRewardGoToTheModesCoinText) {
    ZelkGameController& gc = endedRun(40, 0);
    showScreen();
    gc.score = 200;
    gc.UpdateCoinsAfterReward();
    EXPECT_EQ(text(kCoinsText), "200");
    // The target label follows the mode at the time of the call. The free-mode text keeps its 200,
    // which shows that only one label is written.
    Gen::GameMode = 1;
    gc.score = 300;
    gc.UpdateCoinsAfterReward();
    EXPECT_EQ(text(kMissionsCoinsText), "300");
    EXPECT_EQ(text(kCoinsText), "200");
}

TEST_F(ZelkGameControllerGameOverTest, RewardThatReplacedTheRunsCoinsIsWhatTheCollectBanks) {
    ZelkGameController& gc = endedRun(40, 100);
    showScreen();
    gc.score = 200;  // the ad service's free-mode grant
    gc.UpdateCoinsAfterReward();
    collect();
    w.run(1.5);
    // The grant of 5 x 40 = 200 replaces the run's 40 coins instead of adding to them, so the
    // balance is 100 + 200 = 300 and not 340.
    EXPECT_EQ(store().getInt("Money"), 300);
}

// ---- a second "GameOver" never loses granted coins ----------------------------------------------

TEST_F(ZelkGameControllerGameOverTest, SecondGameOverDuringTheCollectKeepsTheCoinsAndTheCount) {
    endedRun(37, 100);
    showScreen();
    collect();
    w.run(0.3);
    // The second screen comes about 0.5 s after the collect began, while the count is running and
    // nothing is banked yet. It must neither cancel the count nor set the balance label back to
    // 100.
    sendGameOver(0.2f);  // the driver dies again behind the screen
    w.run(1.5);
    EXPECT_EQ(store().getInt("Money"), 137);
    EXPECT_EQ(text(kBalanceText), "137");
    EXPECT_EQ(text(kCoinsText), "37");
}

TEST_F(ZelkGameControllerGameOverTest, SecondGameOverAfterTheCollectShowsTheNewBalance) {
    endedRun(37, 100);
    showScreen();
    collect();
    w.run(1.5);
    // The coins are already banked here, so the screen has to show the stored 137; a stale label
    // would read 100 and a repeated banking 174.
    sendGameOver(0);
    w.step(3);
    EXPECT_EQ(text(kBalanceText), "137");
    EXPECT_EQ(store().getInt("Money"), 137);
}

TEST_F(ZelkGameControllerGameOverTest, CollectBanksTheRunsCoinsOnlyOnce) {
    ZelkGameController& gc = endedRun(37, 100);
    showScreen();
    collect();
    w.run(1.5);
    // Called directly, since the menu with the button is hidden by now. Banking the 37 coins again
    // would give 174.
    gc.GameOverContinuButtonClicked();
    w.run(1.5);
    EXPECT_EQ(store().getInt("Money"), 137);
}

TEST_F(ZelkGameControllerGameOverTest, CoinsGrantedElsewhereDuringTheCountUpAreKept) {
    endedRun(37, 100);
    showScreen();
    collect();
    w.run(0.4);
    // The balance has to be read again when the coins are banked: 1100 + 37 = 1137. Writing the
    // total worked out when the collect began would put 137 over the purchase.
    store().setInt("Money", 1100);  // e.g. a coin pack bought meanwhile
    w.run(1.2);
    EXPECT_EQ(store().getInt("Money"), 1137);
}

TEST_F(ZelkGameControllerGameOverTest, LeavingTheSceneDuringTheCollectStillBanksTheCoins) {
    endedRun(37, 100);
    showScreen();
    collect();
    w.run(0.4);
    // Loading another scene 0.4 s into the collect cuts the count short, so the coins must be
    // banked as the controller goes. The balance is checked without a further frame.
    w.loadJson(R"({"objects": []})", "Main Menu");
    EXPECT_EQ(store().getInt("Money"), 137);
}

TEST_F(ZelkGameControllerGameOverTest, SecondGameOverInMissionsModeKeepsTheAdsGrantOnTheScreen) {
    Gen::GameMode = 1;
    endedRun(30, 0);
    FakeMissionsMenu& menu = missionsMenu();
    showScreen();
    ASSERT_EQ(menu.currentScore, 80);  // run coins plus the level's reward
    menu.currentScore = 400 + 30;      // the ad granted 5 x 80, plus the run's coins
    sendGameOver(0.2f);
    w.run(0.5);
    EXPECT_EQ(menu.shows, 2) << "the second message shows the screens again";
    // The fake recomputed 30 + 50 = 80 on its second show, so 430 means the controller kept the
    // higher earlier figure and put it back.
    EXPECT_EQ(menu.currentScore, 430);
    EXPECT_GE(menu.refreshes, 1) << "the screen's text shows the kept figure";
}

TEST_F(ZelkGameControllerGameOverTest, SecondGameOverInMissionsModeTakesAHigherFigure) {
    Gen::GameMode = 1;
    ZelkGameController& gc = endedRun(30, 0);
    FakeMissionsMenu& menu = missionsMenu();
    showScreen();
    // The second show works out 60 + 50 = 110, which is above the 80 shown before, so this time
    // the new figure stands. Together with the test above: the larger of the two wins.
    gc.score = 60;  // coins still counting after the missions ending
    sendGameOver(0);
    w.run(0.2);
    EXPECT_EQ(menu.currentScore, 110);
}

TEST_F(ZelkGameControllerGameOverTest, BankingNearTheTopOfTheBalanceStopsThereAndIsSaved) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int balance;
        int score;
        int banked;
    };
    // In order: a sum 27 past the top stops at the top; two full values do the same; a sum landing
    // exactly on the top needs no limit; a negative score takes coins away, 100 - 30 = 70; and a
    // sum below the smallest int stops at that end.
    const Case cases[] = {{kMax - 10, 37, kMax},
                          {kMax, kMax, kMax},
                          {kMax - 37, 37, kMax},
                          {100, -30, 70},
                          {std::numeric_limits<int>::min() + 5, -10, std::numeric_limits<int>::min()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.score);
        // Each case stores its own balance and loads the scene afresh, so nothing carries over
        // from the previous banking.
        endedRun(c.score, c.balance);
        showScreen();
        collect();
        w.run(1.5);
        EXPECT_EQ(store().getInt("Money"), c.banked);
        EXPECT_EQ(text(kBalanceText), std::to_string(c.banked));
        EXPECT_FALSE(savedStore().unsaved("Money")) << "the banked balance is saved";
    }
}

TEST_F(ZelkGameControllerGameOverTest, ANewBestScoreAndBestDistanceAreSaved) {
    store().setInt(Quorvath::CarDistanceCalculator::kHighDistanceKey, 10);
    endedRun(45, 0, "Level 2");
    distanceTracker(120);
    // Taken after loading, so the larger number of saves below is due to the game-over screen.
    const int savesBefore = savedStore().saves();
    showScreen();
    EXPECT_EQ(store().getInt("Level 2HighScore"), 45);
    EXPECT_FALSE(savedStore().unsaved("Level 2HighScore"));
    EXPECT_GT(savedStore().saves(), savesBefore);
    // The two records are written at different moments: the best score with the screen, the best
    // distance with the collect. Each is checked after its own step.
    collect();
    w.run(1.5);
    EXPECT_EQ(store().getInt(Quorvath::CarDistanceCalculator::kHighDistanceKey), 120);
    EXPECT_FALSE(savedStore().unsaved(Quorvath::CarDistanceCalculator::kHighDistanceKey));
}

TEST_F(ZelkGameControllerGameOverTest, TheAdOffersFiveTimesTheCoinsWithoutWrapping) {
    // Five times a quarter of the largest int is about 1.25 times what an int holds, so the
    // request must stop at the maximum and not turn negative.
    endedRun(std::numeric_limits<int>::max() / 4, 0);
    FakeAds& a = ads();
    showScreen();
    controller().WatchAdButtonClicked();
    EXPECT_EQ(a.requested, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace race_test
