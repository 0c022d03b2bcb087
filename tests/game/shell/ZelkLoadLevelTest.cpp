/*
 * Presses the scene-changing button component in small race scenes and checks when its effects
 * come: at the press, during the delay or with the load. race() builds a scene around one such
 * component, a test calls its method directly, and w.run() moves simulated time to just before and
 * just after an expected moment. A reload shows by the loss of the Marker object, an ad by the
 * count that HeldAds keeps. The run flags, the process state and the ads instance are statics that
 * outlive a test's world, so the fixture resets state on both sides of each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../services/HeldAds.hpp"
#include "engine/audio/AudioEvents.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "game/common/Gen.hpp"
#include "game/services/AdsManager.hpp"
#include "game/shell/ProcessState.hpp"
#include "game/shell/ZelkLoadLevel.hpp"
#include "support/TestWorld.hpp"

using Quorvath::Gen;
using Quorvath::ZelkLoadLevel;
using testing_support::HeldAds;
using testing_support::TestWorld;

namespace {

struct NavigationTest : ::testing::Test {
    TestWorld w;

    void SetUp() override {
        Quorvath::process_state::reset();
        Quorvath::AdsManager::Instance.reset();
        // The path is the one race() gives as the transition. A spawned copy takes the template's
        // name plus "(Clone)", which is what transitionShown() looks for.
        w.rt().resources().addJson("Effects/Test Transition",
                                   engine::Json{{"kind", "template"}, {"object", {{"name", "Test Transition"}}}});
    }
    void TearDown() override {
        // Runs while w still exists, because members go only with the fixture itself, so the ads
        // instance is cleared before the object it refers to is destroyed.
        Quorvath::process_state::reset();
        Quorvath::AdsManager::Instance.reset();
    }

    // A race scene named as the game's first one, with a marker that a reload removes.
    void race(const std::string& fields = "") {
        // The extra fields are pasted in after the transition, inside the ZelkLoadLevel component,
        // so they must begin with a comma, as in ', "loadDelay": 0.5'. A key that is already set
        // above, such as soundSource, may be given again there to override it.
        w.loadJson(R"({"objects": [
            {"name": "Marker"},
            {"name": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"name": "Nav", "components": [{"type": "Button"}, {"type": "ZelkLoadLevel",
                "soundLoad": "Sounds/Car Hit", "soundSource": "Sound",
                "transition": {"template": "Effects/Test Transition"})" +
                       fields + "}]}]}",
                   "Level 1");
        w.step();
    }
    // Looks the component up on each call, since a scene load destroys the old one and a kept
    // reference would dangle. Call it only while a scene with Nav is loaded.
    ZelkLoadLevel& nav() { return *w.get("Nav").getComponent<ZelkLoadLevel>(); }
    // Says only that the test's own scene is gone, which holds after a move to the menu as well.
    // Tests pair it with activeSceneName() to learn which scene came instead.
    bool reloaded() { return w.find("Marker") == nullptr; }
    bool transitionShown() { return w.find("Test Transition(Clone)") != nullptr; }
    // HeldAds counts the interstitials and keeps the callback for the ad's end in pending, so a
    // scene change waits until the test calls it. Each call creates another persistent object,
    // which a test that loops has to destroy itself.
    HeldAds& ads() {
        engine::SceneObject& o = w.rt().createObject("Ads");
        w.rt().markPersistent(o);  // the ad service outlives the race scene
        auto& a = o.addComponent<HeldAds>();
        Quorvath::AdsManager::Instance = &a;
        return a;
    }
    void setRunFlags() {
        Gen::playerGamePlaySpawned = Gen::allowGameOver = Gen::playerDieFlag = Gen::DistanceMissionFlag = true;
    }
    // True only when all four flags are down, so an expected false means that at least one is
    // still up.
    bool runFlagsClear() {
        return !Gen::playerGamePlaySpawned && !Gen::allowGameOver && !Gen::playerDieFlag && !Gen::DistanceMissionFlag;
    }
    // The recorded clip name is the last part of the soundLoad path, "Sounds/Car Hit".
    int clicks() { return w.rt().service<engine::AudioEvents>()->count(engine::AudioEventKind::OneShot, "Car Hit"); }
};

}  // namespace

// The race sets no loadDelay, so the default of 1 s applies: the Marker is still there after one
// frame and 0.9 s, and 0.2 s more passes the limit.
TEST_F(NavigationTest, RestartFromPauseSetsTimeBackAtOnceAndReloadsTheRaceByNameASecondLater) {
    race();
    w.rt().setTimeScale(0);
    setRunFlags();
    nav().RestartLevel();
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 1);
    EXPECT_TRUE(runFlagsClear()) << "cleared before the delay";
    EXPECT_EQ(clicks(), 1);
    w.step();
    EXPECT_TRUE(transitionShown()) << "the transition shows at once";
    w.run(0.9);
    EXPECT_FALSE(reloaded());
    w.run(0.2);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(w.rt().activeSceneName(), "Level 1");
}

// Unlike a restart, which clears the run flags at the press, the way to the menu clears them with
// the scene change. With a delay of 0.5 s the checks fall one frame past 0.4 s and one frame past
// 0.55 s.
TEST_F(NavigationTest, MainMenuLoadsTheMenuAfterTheDelayAndClearsTheFlagsOnlyThen) {
    race(R"(, "loadDelay": 0.5)");
    w.rt().setTimeScale(0.1f);
    setRunFlags();
    nav().MainMenuButtonClickedLevel();
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 1);
    EXPECT_EQ(clicks(), 1);
    w.step();
    EXPECT_TRUE(transitionShown());
    EXPECT_FALSE(runFlagsClear()) << "kept during the delay";
    w.run(0.4);
    EXPECT_EQ(w.rt().activeSceneName(), "Level 1") << "the menu waits for the delay";
    w.run(0.15);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
    EXPECT_TRUE(runFlagsClear());
}

TEST_F(NavigationTest, LoadLevelKeepsTheFlagsAndShowsTheTransitionOneSecondBeforeTheLoad) {
    struct Case {
        float delay;
        double transitionAt;
    };
    // The transition is due at delay minus 1 s, but not before the press. For 2.5 s that is 1.5 s:
    // nothing at 1.4 s, shown at 1.55 s, and the load done by 2.55 s. For 1 s it is due at once,
    // so the check before it is left out.
    for (const Case c : {Case{1, 0}, Case{2.5f, 1.5}}) {
        SCOPED_TRACE(c.delay);
        // Another race: its entry keeps the run flags (the menu's entry would clear them).
        race(R"(, "levelName": "Level 2", "loadDelay": )" + std::to_string(c.delay));
        setRunFlags();
        nav().LoadLevel();
        if (c.transitionAt > 0) {
            w.run(c.transitionAt - 0.1);
            EXPECT_FALSE(transitionShown());
        }
        w.run(0.15);
        EXPECT_TRUE(transitionShown());
        EXPECT_EQ(w.rt().activeSceneName(), "Level 1");
        w.run(c.delay - c.transitionAt);
        EXPECT_EQ(w.rt().activeSceneName(), "Level 2");
        EXPECT_FALSE(runFlagsClear()) << "the load action never clears the run flags";
    }
}

TEST_F(NavigationTest, AnInterstitialComesWhenLeavingAfterEveryThirdRaceLoad) {
    struct Case {
        int counter;
        bool restart;
        int interstitials;
    };
    // An ad is due when the counter is a multiple of three other than zero: 3, 6 and 9 bring one,
    // 4 and 5 do not, and 0 does not although it divides by three. Both buttons follow the same
    // rule.
    const Case cases[] = {{0, true, 0},  {3, true, 1},  {4, true, 0},  {6, true, 1},
                          {0, false, 0}, {3, false, 1}, {5, false, 0}, {9, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.counter) + (c.restart ? " restart" : " menu"));
        race();
        HeldAds& held = ads();
        Gen::gamePlayCounter = c.counter;
        if (c.restart) nav().RestartLevel();
        else nav().MainMenuButtonClickedLevel();
        w.run(1.1);
        EXPECT_EQ(held.interstitials, c.interstitials);
        if (c.interstitials) {
            EXPECT_FALSE(reloaded()) << "the scene stays until the ad closes";
            // Stops the test if no callback was handed over, since the next line calls it.
            ASSERT_TRUE(held.pending);
            held.pending();
            w.step();
        }
        EXPECT_TRUE(reloaded());
        EXPECT_EQ(w.rt().activeSceneName(), c.restart ? "Level 1" : "Main Menu");
        // The ads object is persistent and survives the scene change, so it must go by hand before
        // the next case creates its own with a count of zero.
        w.rt().destroy(held.object());
        w.step();
    }
}

TEST_F(NavigationTest, WithoutTheAdServiceADueInterstitialIsSkippedAndTheSceneStillChanges) {
    race();
    // The counter makes an ad due while no ads instance is set, so the load has to go on without a
    // callback from an ad.
    Gen::gamePlayCounter = 3;
    nav().MainMenuButtonClickedLevel();
    w.run(1.1);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "interstitial is skipped"));
}

TEST_F(NavigationTest, ADoublePressSchedulesOneActionOnly) {
    race();
    HeldAds& held = ads();
    // With an ad due, every action that ran would ask for one, so the ad count tells how many
    // actions ran. The refused presses must be silent as well, hence a single click sound after
    // three presses.
    Gen::gamePlayCounter = 3;
    nav().RestartLevel();
    w.step();
    nav().RestartLevel();
    nav().MainMenuButtonClickedLevel();
    EXPECT_TRUE(nav().actionPending);
    EXPECT_EQ(clicks(), 1);
    w.run(2);
    EXPECT_EQ(held.interstitials, 1) << "one load asked for, so one ad";
}

// The end-of-run and pause screens hold a restart and a menu button side by side: pressing
// both changes the scene once, with one interstitial, while a link button stays free.
TEST_F(NavigationTest, RestartAndMenuPressedTogetherChangeTheSceneOnceWithOneAd) {
    // Three separate components, so the refusal cannot rest on a component's own actionPending:
    // the menu button has to notice the pending restart on another object.
    w.loadJson(R"({"objects": [
        {"name": "Marker"},
        {"name": "Restart", "components": [{"type": "ZelkLoadLevel"}]},
        {"name": "Menu", "components": [{"type": "ZelkLoadLevel"}]},
        {"name": "Link", "components": [{"type": "ZelkLoadLevel", "urlName": "https://example.com/q"}]}]})",
               "Level 1");
    w.step();
    HeldAds& held = ads();
    Gen::gamePlayCounter = 3;
    auto& restart = *w.get("Restart").getComponent<ZelkLoadLevel>();
    auto& menu = *w.get("Menu").getComponent<ZelkLoadLevel>();
    restart.RestartLevel();
    w.step();
    menu.MainMenuButtonClickedLevel();
    EXPECT_FALSE(menu.actionPending);
    EXPECT_TRUE(w.log().contains("another button is already changing the scene"));
    w.get("Link").getComponent<ZelkLoadLevel>()->LoadURL();
    EXPECT_TRUE(w.get("Link").getComponent<ZelkLoadLevel>()->actionPending) << "a link does not leave the scene";
    w.run(2);
    EXPECT_EQ(held.interstitials, 1);
    ASSERT_TRUE(held.pending);
    held.pending();
    w.step();
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(w.rt().activeSceneName(), "Level 1") << "the restart pressed first wins";
    // Waits past another full delay, so a menu load that was only postponed by the first one would
    // show here.
    w.run(2);
    EXPECT_EQ(held.interstitials, 1);
    EXPECT_EQ(w.rt().activeSceneName(), "Level 1");
}

// The pause menu's button is hidden by a game over while its load is on its way; the load
// still runs, so the end-of-run screen's button must not start a second one.
TEST_F(NavigationTest, AHiddenButtonsPendingLoadStillCounts) {
    w.loadJson(R"({"objects": [
        {"name": "Pause", "children": [{"name": "Menu", "components": [{"type": "ZelkLoadLevel"}]}]},
        {"name": "End", "children": [{"name": "Restart", "components": [{"type": "ZelkLoadLevel"}]}]}]})",
               "Level 1");
    w.step();
    w.get("Pause/Menu").getComponent<ZelkLoadLevel>()->MainMenuButtonClickedLevel();
    // Switching off the parent makes the button inactive in the hierarchy, so the check for a
    // pending load has to see inactive objects too.
    w.get("Pause").setActive(false);
    w.get("End/Restart").getComponent<ZelkLoadLevel>()->RestartLevel();
    EXPECT_FALSE(w.get("End/Restart").getComponent<ZelkLoadLevel>()->actionPending);
    w.run(1.1);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
}

TEST_F(NavigationTest, ASceneNameTheGameDoesNotHaveLoadsNothing) {
    // The whole string must be the name of a scene: a path that ends in a real name is refused
    // just like an unknown or empty one.
    for (const char* bad : {"No Such Level", "../scenes/Level 1", "", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        race(std::string(R"(, "levelName": ")") + bad + "\"");
        // An accepted press would set the time scale back to 1, so a scale still at 0 proves that
        // the name is checked before anything else is done.
        w.rt().setTimeScale(0);
        nav().LoadLevel();
        EXPECT_FALSE(nav().actionPending);
        EXPECT_FLOAT_EQ(w.rt().time().timeScale, 0) << "nothing of the action runs";
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "there is no scene"));
        // Time runs again and passes the default delay of 1 s, so a load scheduled in spite of the
        // error would be seen.
        w.rt().setTimeScale(1);
        w.run(1.5);
        EXPECT_FALSE(reloaded());
        EXPECT_EQ(w.rt().activeSceneName(), "Level 1");
    }
}

TEST_F(NavigationTest, LoadOnClickBindsTheLoadToTheObjectsOwnButton) {
    race(R"(, "levelName": "Main Menu", "loadOnClick": true)");
    // Goes through the Button instead of calling LoadLevel(), so it works only if the component
    // has bound itself by the time race() returns.
    w.get("Nav").getComponent<engine::Button>()->click();
    EXPECT_TRUE(nav().actionPending);
    w.run(1.1);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
}

TEST_F(NavigationTest, LoadUrlOpensTheAddressAfterTheDelayAndMayBePressedAgain) {
    race(R"(, "urlName": "https://example.org/more", "soundSource": null)");
    auto* device = w.rt().service<engine::Device>();
    nav().LoadURL();
    w.run(0.9);
    EXPECT_TRUE(device->openedUrls().empty());
    w.run(0.2);
    ASSERT_EQ(device->openedUrls().size(), 1u);
    EXPECT_EQ(device->openedUrls()[0], "https://example.org/more");
    // Opening a link leaves the component alive in its scene, so the pending mark has to drop or
    // the second press below would be refused.
    EXPECT_FALSE(nav().actionPending);
    EXPECT_EQ(clicks(), 0) << "without a sound object there is no sound";
    EXPECT_FALSE(transitionShown()) << "the link shows no transition";
    nav().LoadURL();
    w.run(1.1);
    EXPECT_EQ(device->openedUrls().size(), 2u);
    EXPECT_FALSE(reloaded());
}
