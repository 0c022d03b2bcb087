// The ad service on the simulated ad-mediation service: initialisation, the interstitial's
// continuation, the rewarded ad's grant by scene, audio and time while an ad shows, and a
// duplicate service.
#include <gtest/gtest.h>

#include <memory>

#include "../race/SaveCountingStore.hpp"
#include "../race/ZelkGameControllerFixture.hpp"
#include "ServicesScene.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace {

using platform::AdFormat;
using platform::SimulatedAdMediation;
using Quorvath::AdsManager;
using Quorvath::Gen;
using Quorvath::ZelkGameController;
using services_test::RecordingPopup;
using services_test::stepUntil;

// Common ground for the ad tests: a world at 60 frames a second whose store counts saves, so a
// test can tell a value that was only set from one that was also saved. Tests call service() or
// startService() first and then drive ads through the manager while steering the outcome on the
// simulated service.
struct AdsManagerTest : ::testing::Test {
    testing_support::TestWorld w{1, 1.0f / 60.0f, std::make_unique<game_test::SaveCountingStore>()};

    // Statics such as AdsManager::Instance outlive a single test, so they are cleared on both
    // sides. TearDown runs before w is destroyed, while the objects they refer to still exist.
    void SetUp() override { services_test::resetServiceStatics(); }
    void TearDown() override { services_test::resetServiceStatics(); }

    SimulatedAdMediation& sim() { return services_test::simulatedAds(w.rt()); }
    engine::AudioListener& audio() { return *w.rt().service<engine::AudioListener>(); }
    int money() { return w.rt().store().getInt("Money", 0); }

    // The scene `scene` with the ad service and a popup, both ads loaded.
    AdsManager& service(const std::string& scene = "Main Menu") {
        // The scene's name matters, because a reward is granted differently in the menu than in a
        // race scene.
        w.loadJson(R"({"objects": []})", scene);
        return startService();
    }
    AdsManager& startService() {
        engine::SceneObject& o = w.rt().createObject("Ad Service");
        AdsManager& ads = o.addComponent<AdsManager>();
        popup_ = &w.rt().createObject("Popup").addComponent<RecordingPopup>();
        // Registers the popup before any reward can arrive, so every success message is recorded.
        Quorvath::IapMessageManager::instance = popup_;
        EXPECT_TRUE(stepUntil(
            w, [&] { return bothReady(ads); }, 3));
        return ads;
    }
    RecordingPopup& popup() { return *popup_; }
    // The ad objects don't exist until initialisation has succeeded, so each is tested for
    // presence before it is asked whether it is ready.
    static bool bothReady(AdsManager& ads) {
        return ads.interstitialAd && ads.interstitialAd->isReady() && ads.rewardedAd && ads.rewardedAd->isReady();
    }
    // Shows a rewarded ad for `amount` and lets it run to its end.
    void watchRewarded(AdsManager& ads, int amount) {
        // The ad does not appear at once, so the helper first waits for it to show and then for it
        // to go. Waiting only for an empty screen would succeed before the ad had started.
        ads.ShowRewardedAd(amount);
        ASSERT_TRUE(stepUntil(
            w, [&] { return sim().showing().has_value(); }, 0.5));
        ASSERT_TRUE(stepUntil(
            w, [&] { return !sim().showing().has_value(); }, 7));
        // One more frame for events that arrive just after the ad has left the screen.
        w.step();
    }

    // Not owned: the object belongs to the world, and the pointer is null until startService() has
    // run.
    RecordingPopup* popup_ = nullptr;
};

TEST_F(AdsManagerTest, InitialisesWithTheConfiguredKeyAndLoadsBothAds) {
    AdsManager& ads = service();
    EXPECT_TRUE(sim().initialized());
    // The two ids differ, so swapping the interstitial and rewarded slots would be noticed.
    EXPECT_EQ(ads.interstitialAd->unitId(), "q7h2m9x4k1d8w3np");
    EXPECT_EQ(ads.rewardedAd->unitId(), "r5t8c2v6j9b3z1ye");
    EXPECT_TRUE(w.log().contains("[ADS] LevelPlay init success."));
    EXPECT_TRUE(w.log().contains("[ADS] Rewarded loaded."));
}

TEST_F(AdsManagerTest, AFailedInitialisationLeavesNoAdsAndContinuationsRunAtOnce) {
    // Has to be set before the component is added, since the component starts initialisation by
    // itself.
    sim().failNextInit("no network");
    w.loadJson(R"({"objects": []})", "Main Menu");
    AdsManager& ads = w.rt().createObject("Ad Service").addComponent<AdsManager>();
    w.run(3);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "[ADS] LevelPlay init failed: no network"));
    EXPECT_FALSE(ads.interstitialAd);
    int runs = 0;
    ads.ShowInterstitialAd([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(w.log().contains("[ADS] Interstitial not ready. Reloading\u2026"));
    // Without an ad object there is nothing to load, so no load may be announced even though the
    // line before speaks of reloading.
    EXPECT_FALSE(w.log().contains("[ADS] Loading interstitial\u2026"));
    ads.ShowRewardedAd(100);
    ads.ShowInterstitialAd(nullptr);  // a null continuation is allowed
    // Eight seconds is longer than a whole ad takes, so a reward that was merely late would still
    // be caught.
    w.run(8);
    EXPECT_EQ(money(), 0);
}

// Whether the ad shows, fails to display or is not loaded, the continuation runs once.
enum class InterstitialPath { Shown, DisplayFails, NotLoaded };
struct InterstitialContinuation : AdsManagerTest, ::testing::WithParamInterface<InterstitialPath> {};

TEST_P(InterstitialContinuation, RunsExactlyOnce) {
    AdsManager& ads = service();
    // The failure applies to the next display, so it must be queued before the ad is shown.
    if (GetParam() == InterstitialPath::DisplayFails) sim().failNextDisplay(AdFormat::Interstitial, "renderer lost");
    // service() returns with a loaded ad. To get one that isn't ready, the test creates a new
    // interstitial and lets its load fail.
    if (GetParam() == InterstitialPath::NotLoaded) {
        sim().failNextLoad(AdFormat::Interstitial, "no fill");
        ads.CreateInterstitialAd();
        ads.LoadInterstitialAd();
        w.run(2);
        ASSERT_FALSE(ads.interstitialAd->isReady());
    }
    int runs = 0;
    ads.ShowInterstitialAd([&] { ++runs; });
    if (GetParam() == InterstitialPath::NotLoaded) {
        EXPECT_EQ(runs, 1) << "runs at once";
    }
    if (GetParam() == InterstitialPath::Shown) {
        w.run(1);
        EXPECT_EQ(runs, 0) << "waits while the ad is on screen";
    }
    // Long enough for the ad to finish and for any second call to turn up. Audio must be running
    // again on all three paths.
    w.run(10);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(audio().paused());
}

INSTANTIATE_TEST_SUITE_P(AdsManager, InterstitialContinuation,
                         ::testing::Values(InterstitialPath::Shown, InterstitialPath::DisplayFails,
                                           InterstitialPath::NotLoaded));

TEST_F(AdsManagerTest, AServicesErrorTextCannotForgeOrTurnALogLine) {
    // The text holds a newline followed by what looks like a success entry, then an escape
    // sequence, a Unicode line separator and a right-to-left override. Each could break or reorder
    // a log line on display.
    sim().failNextInit("no network\n[info] [ADS] LevelPlay init success.\x1b[0m\xE2\x80\xA8\xE2\x80\xAE!");
    w.loadJson(R"({"objects": []})", "Main Menu");
    w.rt().createObject("Ad Service").addComponent<AdsManager>();
    w.run(3);
    // Only the control characters are dropped and the printable rest stays, so the escape sequence
    // leaves "[0m" behind and the false entry ends up inside the error line.
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error,
                                 "[ADS] LevelPlay init failed: no network[info] [ADS] LevelPlay init success.[0m!"));
    for (const auto& line : w.log().lines()) {
        EXPECT_EQ(line.text.find_first_of("\n\x1b"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("\xE2\x80\xA8"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("\xE2\x80\xAE"), std::string::npos) << line.text;
    }
}

TEST_F(AdsManagerTest, AShowWhileOneIsOnScreenRunsAtOnceAndTheFirstRunsAtItsClose) {
    AdsManager& ads = service();
    int first = 0, second = 0;
    ads.ShowInterstitialAd([&] { ++first; });
    w.run(0.5);
    // The second call must not replace the continuation still waiting for the first ad to close,
    // or the first caller would never be resumed.
    ads.ShowInterstitialAd([&] { ++second; });
    EXPECT_EQ(second, 1) << "no second ad is ready while one shows";
    EXPECT_EQ(first, 0);
    w.run(8);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, ACloseAfterADisplayFailureRunsNothingMore) {
    AdsManager& ads = service();
    sim().failNextDisplay(AdFormat::Interstitial, "renderer lost");
    int runs = 0;
    ads.ShowInterstitialAd([&] { ++runs; });
    w.step(2);
    EXPECT_EQ(runs, 1);
    // The failure has already used up the continuation. A close event delivered by hand must find
    // none left, which requires it to be cleared when it runs.
    ads.OnInterstitialAdClosed();
    EXPECT_EQ(runs, 1);
}

TEST_F(AdsManagerTest, RewardedInTheMenuAddsTheAmountOnceSavedWithThePopup) {
    w.rt().store().setInt("Money", 50);
    AdsManager& ads = service();
    ads.ShowRewardedAd(100);
    w.run(0.2);
    EXPECT_TRUE(audio().paused()) << "audio pauses while the ad shows";
    EXPECT_EQ(money(), 50);
    // The reward arrives while the ad plays, so the test waits for the balance to move. It goes
    // from 50 to 150 in one step, never by way of another value.
    ASSERT_TRUE(stepUntil(
        w, [&] { return money() != 50; }, 7));
    EXPECT_EQ(money(), 150);
    EXPECT_GE(game_test::countingStore(w.rt().store()).saves(), 1);
    // Checks that a save followed the write of "Money"; a save made before it would not keep the
    // coins.
    EXPECT_FALSE(game_test::countingStore(w.rt().store()).unsaved("Money"));
    EXPECT_EQ(popup().shown, std::vector<bool>{true});
    EXPECT_TRUE(w.log().contains("[ADS] Coins awarded (menu). Total: 150"));
    // Audio comes back when the ad closes, which can be a little later than the grant.
    w.step(2);
    EXPECT_FALSE(audio().paused());
    EXPECT_EQ(ads.pendingRewardAmount, 0);

    // A repeated reward event has nothing left to grant: no coins, no success popup.
    ads.OnRewardedAdRewarded();
    EXPECT_EQ(money(), 150);
    EXPECT_EQ(popup().shown.size(), 1u);
}

// Three attempts in a row on one service: the display fails, the user closes the ad after a
// second, and the reward is withheld although the ad runs to its end. None may change the 50
// coins, show a popup or leave audio paused.
TEST_F(AdsManagerTest, NoRewardWhenTheAdFailsIsClosedEarlyOrWithheld) {
    w.rt().store().setInt("Money", 50);
    AdsManager& ads = service();
    sim().failNextDisplay(AdFormat::Rewarded, "renderer lost");
    ads.ShowRewardedAd(100);
    w.run(7);
    // After the failed display a new ad is requested explicitly before the next attempt.
    ads.LoadRewardedAd();
    ASSERT_TRUE(stepUntil(
        w, [&] { return ads.rewardedAd->isReady(); }, 3));

    ads.ShowRewardedAd(100);
    ASSERT_TRUE(stepUntil(
        w, [&] { return sim().showing().has_value(); }, 0.5));
    w.run(1);
    ASSERT_TRUE(sim().closeShowingAd());
    w.run(7);

    // No load is requested here, so this also shows that the service fetches the next rewarded ad
    // itself after a close.
    ASSERT_TRUE(stepUntil(
        w, [&] { return ads.rewardedAd->isReady(); }, 3));
    sim().withholdNextReward();
    watchRewarded(ads, 100);

    EXPECT_EQ(money(), 50);
    EXPECT_TRUE(popup().shown.empty());
    EXPECT_FALSE(audio().paused());
    // The failed display never reached the screen and is not counted, which leaves two of the
    // three attempts.
    EXPECT_EQ(sim().showCount(AdFormat::Rewarded), 2);
}

// The service has to remember the state it found and restore that; simply resuming audio at the
// close would undo a pause made by the game.
TEST_F(AdsManagerTest, AudioPausedBeforeTheAdStaysPausedAfterIt) {
    AdsManager& ads = service();
    audio().setPaused(true);
    watchRewarded(ads, 10);
    EXPECT_TRUE(audio().paused());
}

// With pauseGameplayDuringAds the ad freezes time and gives back the scale it found (a
// pause or a slow-motion ending); without it the scale is never touched.
struct TimeScaleCase {
    bool pauseGameplay;
    // Time scale in force when the ad starts, and expected again after it.
    float before;
};
struct AdTimeScale : AdsManagerTest, ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(AdTimeScale, IsRestoredAfterTheAd) {
    AdsManager& ads = service("Level 1");
    ads.pauseGameplayDuringAds = GetParam().pauseGameplay;
    w.rt().setTimeScale(GetParam().before);
    ads.ShowInterstitialAd(nullptr);
    w.run(0.5);
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, GetParam().pauseGameplay ? 0.0f : GetParam().before);
    // The ad ends even with the time scale at 0, so its progress does not depend on game time. If
    // it did, a frozen game would never get past the ad.
    w.run(7);
    EXPECT_FALSE(sim().showing().has_value());
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, GetParam().before);
}

// Scales of 0.5 and 0 show that the old value comes back and not a fixed 1. The last case uses
// 0.1, which must hold during the ad as well as after it.
INSTANTIATE_TEST_SUITE_P(AdsManager, AdTimeScale,
                         ::testing::Values(TimeScaleCase{true, 1.0f}, TimeScaleCase{true, 0.5f},
                                           TimeScaleCase{true, 0.0f}, TimeScaleCase{false, 0.1f}));

TEST_F(AdsManagerTest, ADuplicateDestroysItselfAndLeavesTheLivingHandlers) {
    w.rt().store().setInt("Money", 0);
    AdsManager& ads = service();
    engine::SceneObject& again = w.rt().createObject("Ad Service");
    // A Ref turns empty once its object is destroyed, so it can still be tested after the step; a
    // raw pointer would dangle.
    engine::Ref<engine::SceneObject> duplicate = &again;
    again.addComponent<AdsManager>();
    w.step(2);
    EXPECT_FALSE(duplicate) << "the duplicate destroyed its own object";
    EXPECT_EQ(AdsManager::Instance.get(), &ads);
    // The duplicate must neither add a listener of its own nor take away the one that belongs to
    // the living service.
    EXPECT_EQ(sim().initListenerCount(), 1);
    watchRewarded(ads, 70);
    EXPECT_EQ(money(), 70) << "the living service still hears its ad's events";
}

// The grant in a race scene goes to the run controller or the missions end-of-run menu.
struct AdsInRaceTest : race_test::ZelkGameControllerTest {
    // The base sets up its world first and is torn down last, so the service statics are cleared
    // while that world exists.
    void SetUp() override {
        race_test::ZelkGameControllerTest::SetUp();
        services_test::resetServiceStatics();
    }
    void TearDown() override {
        services_test::resetServiceStatics();
        race_test::ZelkGameControllerTest::TearDown();
    }
    // Call it after load(), so that the service starts in the race scene. It waits for the
    // rewarded ad only, as these tests show no interstitial.
    AdsManager& startService() {
        AdsManager& ads = w.rt().createObject("Ad Service").addComponent<AdsManager>();
        popup_ = &w.rt().createObject("Popup").addComponent<RecordingPopup>();
        Quorvath::IapMessageManager::instance = popup_;
        EXPECT_TRUE(stepUntil(
            w, [&] { return ads.rewardedAd && ads.rewardedAd->isReady(); }, 3));
        return ads;
    }
    void watch(AdsManager& ads, int amount) {
        auto& sim = services_test::simulatedAds(w.rt());
        ads.ShowRewardedAd(amount);
        ASSERT_TRUE(stepUntil(
            w, [&] { return sim.showing().has_value(); }, 0.5));
        ASSERT_TRUE(stepUntil(
            w, [&] { return !sim.showing().has_value(); }, 7));
    }
    RecordingPopup* popup_ = nullptr;
};

TEST_F(AdsInRaceTest, FreeModeRewardReplacesTheRunCoins) {
    ZelkGameController& gc = load();
    Gen::playerDieFlag = true;  // the run is over: the coins stop ticking
    AdsManager& ads = startService();
    // Replacing gives 150, while adding to the 40 coins would give 190, so the two cannot be
    // confused.
    gc.score = 40;
    watch(ads, 150);
    EXPECT_EQ(gc.score, 150);
    EXPECT_EQ(text("GameOverCanvas/Base/Free Mode Menu 1/Current Coins Icon/Text"), "150");
    EXPECT_EQ(popup_->shown, std::vector<bool>{true});
    EXPECT_EQ(store().getInt("Money", 0), 0) << "the end-of-run screen banks the coins";
    EXPECT_TRUE(w.log().contains("[ADS] Reward gameplay: +150, total score: 150"));
}

// The grant first sets the menu's score to the reward of 200, overwriting the 40, and then adds
// the run's 30 coins, which makes 230. The controller's own score stays at 30.
TEST_F(AdsInRaceTest, MissionsRewardShowsTheAmountThenAddsTheRunCoins) {
    Gen::GameMode = 1;
    ZelkGameController& gc = load();
    Gen::playerDieFlag = true;  // the run is over: the coins stop ticking
    AdsManager& ads = startService();
    auto& menu = w.rt().createObject("Missions Menu").addComponent<race_test::FakeMissionsMenu>();
    menu.currentScore = 40;
    gc.score = 30;
    watch(ads, 200);
    EXPECT_EQ(menu.refreshes, 1);
    EXPECT_EQ(menu.currentScore, 230);
    EXPECT_EQ(gc.score, 30);
    EXPECT_EQ(popup_->shown, std::vector<bool>{true});
    EXPECT_EQ(ads.pendingRewardAmount, 0);
}

// Nothing granted, so no success popup: missions mode without its end-of-run menu, or a race
// scene without an active run controller. The amount waits for a later reward event.
TEST_F(AdsInRaceTest, NoSuccessWithoutSomewhereToGrant) {
    Gen::GameMode = 1;
    ZelkGameController& gc = load();
    Gen::playerDieFlag = true;  // the run is over: the coins stop ticking
    AdsManager& ads = startService();
    gc.score = 30;
    watch(ads, 200);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "[ADS] Missions end-of-run menu missing"));
    EXPECT_EQ(gc.score, 30);
    // The amount is kept because nothing took it; clearing it here would lose the reward.
    EXPECT_EQ(ads.pendingRewardAmount, 200);

    // Switches to the free mode but takes away its target too, by making the controller inactive.
    // The event below retries the waiting 200 and again finds nowhere to put it.
    Gen::GameMode = 0;
    w.get("Controller").setActive(false);
    ads.OnRewardedAdRewarded();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "[ADS] GameController missing."));
    EXPECT_EQ(gc.score, 30);
    EXPECT_TRUE(popup_->shown.empty());
    EXPECT_EQ(ads.pendingRewardAmount, 200);
}

}  // namespace
