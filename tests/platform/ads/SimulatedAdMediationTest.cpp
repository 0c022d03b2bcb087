// The simulated ad-mediation service: every answer arrives on a later frame, an ad stays on
// screen for its real-time seconds whatever the time scale, a rewarded ad rewards only when it
// runs to its end, and each registration is removed on its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ServiceClock.hpp"
#include "platform/ads/SimulatedAdMediation.hpp"

namespace {

using platform::Ad;
using platform::AdFormat;
using platform::AdListener;
using platform::SimulatedAdMediation;
using platform_test::ServiceClock;

// Accepted by the simulated service as a well-formed key. The initialisation test uses a different
// string to get a refusal.
constexpr const char* kAppKey = "1c9e4a7f3";
constexpr const char* kUnit = "r5t8c2v6j9b3z1ye";

// Records every event of one ad as a word.
AdListener recorder(std::vector<std::string>& events) {
    // The callbacks hold the vector by reference, so it has to live as long as events can still be
    // delivered to this listener.
    AdListener l;
    l.loaded = [&] { events.push_back("loaded"); };
    // The reason is joined to the word, so one comparison of the list checks the order of events
    // and their error texts together.
    l.loadFailed = [&](const std::string& e) { events.push_back("loadFailed:" + e); };
    l.displayed = [&] { events.push_back("displayed"); };
    l.displayFailed = [&](const std::string& e) { events.push_back("displayFailed:" + e); };
    l.clicked = [&] { events.push_back("clicked"); };
    l.closed = [&] { events.push_back("closed"); };
    l.rewarded = [&] { events.push_back("rewarded"); };
    return l;
}

struct SimulatedAdMediationTest : ::testing::Test {
    SimulatedAdMediation ads;
    // The clock keeps a reference to the service, so ads has to be declared before it.
    ServiceClock clock{ads};
    std::vector<std::string> events;

    // Takes the full path to a ready ad: initialise, wait, create, load, wait. The waits are
    // needed because both answers come on later frames.
    std::shared_ptr<Ad> loadedAd(AdFormat format = AdFormat::Rewarded) {
        ads.initialize(kAppKey);
        clock.run(1);
        auto ad = ads.createAd(format, kUnit);
        ad->addListener(recorder(events));
        ad->load();
        clock.run(1.5);
        EXPECT_TRUE(ad->isReady());
        // The "loaded" event is cleared away, so a test's expected list begins with what it does
        // itself.
        events.clear();
        return ad;
    }
};

TEST_F(SimulatedAdMediationTest, InitialisationAnswersLaterAndChecksTheKey) {
    std::vector<std::string> answers;
    // Success and failure write into the same list, which shows both the answers and their order.
    ads.addInitListener([&] { answers.push_back("ok"); }, [&](const std::string& e) { answers.push_back(e); });
    ads.initialize("NOT-A-KEY");
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    // The refusal is delivered before the second attempt begins, so each call gets an answer of
    // its own.
    clock.run(1);
    ads.initialize(kAppKey);
    clock.run(1);
    EXPECT_EQ(answers, (std::vector<std::string>{SimulatedAdMediation::kInvalidAppKey, "ok"}));
    EXPECT_TRUE(ads.initialized());
}

TEST_F(SimulatedAdMediationTest, ALoadBeforeInitialisationOrOfAnUnknownUnitFails) {
    auto early = ads.createAd(AdFormat::Interstitial, kUnit);
    early->addListener(recorder(events));
    early->load();
    // The failed load is answered while the service is still not initialised, so the later
    // initialisation cannot rescue it.
    clock.run(2);
    ads.initialize(kAppKey);
    clock.run(1);
    auto unknown = ads.createAd(AdFormat::Interstitial, "Bad Unit");
    unknown->addListener(recorder(events));
    unknown->load();
    clock.run(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::string("loadFailed:") + SimulatedAdMediation::kNotInitialized);
    // rfind with position 0 tests for a prefix only, so the message may go on after the fixed
    // reason.
    EXPECT_EQ(events[1].rfind(std::string("loadFailed:") + SimulatedAdMediation::kUnknownUnit, 0), 0u);
    EXPECT_FALSE(unknown->isReady());
}

TEST_F(SimulatedAdMediationTest, ARewardedAdShowsForItsSecondsThenRewardsAndCloses) {
    auto ad = loadedAd();
    ad->show();
    EXPECT_TRUE(events.empty());
    clock.frame();
    EXPECT_EQ(events, std::vector<std::string>{"displayed"});
    EXPECT_EQ(ads.showing(), AdFormat::Rewarded);
    // With the one frame above this is just over 4.5 s on screen. The following second takes it
    // past the end of the ad.
    clock.run(4.5);
    EXPECT_EQ(events.size(), 1u) << "still on screen, though game time stands still";
    clock.run(1);
    // The reward comes before the close, so a game that acts on "closed" already knows whether it
    // was earned.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "rewarded", "closed"}));
    EXPECT_FALSE(ads.showing().has_value());
    EXPECT_FALSE(ad->isReady()) << "used up: the game reloads it";
}

TEST_F(SimulatedAdMediationTest, ClosedEarlyOrWithheldGivesNoReward) {
    auto ad = loadedAd();
    ad->show();
    clock.run(1);
    ASSERT_TRUE(ads.clickShowingAd());
    ASSERT_TRUE(ads.closeShowingAd());
    // Longer than the ad would have run, so a reward still pending after the early close would
    // turn up in the list.
    clock.run(6);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "clicked", "closed"}));
    EXPECT_FALSE(ads.closeShowingAd()) << "nothing left on screen";

    events.clear();
    ad->load();
    clock.run(1.5);
    // The withholding applies to one show: this ad runs to its end and closes normally, but
    // without "rewarded".
    ads.withholdNextReward();
    ad->show();
    clock.run(6);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "displayed", "closed"}));
}

TEST_F(SimulatedAdMediationTest, ScriptedFailuresLastOneCallAndADisplayWhileAnotherShowsFails) {
    auto ad = loadedAd(AdFormat::Interstitial);
    // Set after loadedAd(), so the ad is ready and the failure can only come from the display.
    ads.failNextDisplay(AdFormat::Interstitial, "renderer lost");
    ad->show();
    clock.frame();
    ads.failNextLoad(AdFormat::Interstitial, "no fill");
    ad->load();
    clock.run(1.5);
    // The same call as before now succeeds, which shows that the scripted load failure was used up
    // by the first one.
    ad->load();
    clock.run(1.5);
    auto other = ads.createAd(AdFormat::Rewarded, kUnit);
    other->load();
    clock.run(1.5);
    ad->show();
    clock.frame();
    // Attached only after the second ad has loaded, so its "loaded" does not appear in the shared
    // list.
    other->addListener(recorder(events));
    // The interstitial came on screen one frame earlier and is still showing, which is what makes
    // this display fail.
    other->show();
    clock.frame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"displayFailed:renderer lost", "loadFailed:no fill", "loaded", "displayed",
                                        std::string("displayFailed:") + SimulatedAdMediation::kAnotherShowing}));
    // Two show calls were made on the interstitial, but the failed display does not count.
    EXPECT_EQ(ads.showCount(AdFormat::Interstitial), 1);
}

TEST_F(SimulatedAdMediationTest, RemovingOneRegistrationLeavesTheOthers) {
    auto ad = loadedAd();
    std::vector<std::string> second;
    const auto id = ad->addListener(recorder(second));
    ad->removeListener(id + 100);  // unknown: nothing happens
    ad->removeListener(id);
    ad->show();
    clock.run(6);
    EXPECT_TRUE(second.empty());
    // The fixture's own listener still gets its three events: displayed, rewarded and closed.
    EXPECT_EQ(events.size(), 3u);

    // Both callbacks may be null. The registration still gets an id and is removed by it.
    const auto initId = ads.addInitListener(nullptr, nullptr);
    ads.removeInitListener(initId);
    EXPECT_EQ(ads.initListenerCount(), 0);
}

TEST_F(SimulatedAdMediationTest, EventsOfAnAdObjectGoneMeanwhileAreDropped) {
    auto ad = loadedAd();
    ad->show();
    // The test gives up its only pointer to the ad before the first frame could deliver
    // "displayed".
    ad.reset();
    clock.run(6);
    EXPECT_TRUE(events.empty());
    // The showing still comes to its end without the ad object, so the screen is not blocked for
    // the next ad.
    EXPECT_FALSE(ads.showing().has_value());
}

}  // namespace
