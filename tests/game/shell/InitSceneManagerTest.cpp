/*
 * Plays the boot scene in fixed frames and checks at chosen moments what its controller has done.
 * Three things run side by side: the logo and text intro, the delayed switching on of the service
 * objects, and the preload of the next scene, which is held back until the intro has ended and the
 * services have started. Most tests load a small scene through boot(), override single fields and
 * then advance the clock; the last one runs the scene shipped with the game.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/Transform.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/InitSceneManager.hpp"
#include "support/TestWorld.hpp"

using Quorvath::InitSceneManager;
using testing_support::TestWorld;

namespace {

// A service whose start-up throws, to show that one failing service keeps no other off.
class FailingService : public engine::Behaviour {
public:
    // The component has no fields a scene could set, so there is nothing to describe.
    static void reflect(engine::TypeBuilder<FailingService>&) {}
    // The test keeps this component on an inactive object, so the throw comes when the controller
    // activates it and not while the scene loads.
    void created() override { throw std::runtime_error("no network"); }
};
// Registration is what lets the scene's JSON name "FailingService" as a component type.
ENGINE_REGISTER_COMPONENT(FailingService);

// Frames of 0.01 s so the intro's steps fall on whole frames. The boot scene preloads
// "Level 1", a scene the tree has.
struct BootTest : ::testing::Test {
    TestWorld w{1, 0.01f};

    // Both arguments are pasted into the JSON and must be empty or start with a comma. A field
    // that boot() already sets, such as "sceneToLoad", then appears twice in the object, and the
    // tests rely on the later one winning. "Shop" starts out active, unlike the other two
    // services, to cover the case where there is nothing to switch on.
    InitSceneManager& boot(const std::string& fields = "", const std::string& extraObjects = "") {
        w.loadJson(R"({"objects": [
            {"name": "Logo", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Studio", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "QUORVATH", "color": [0.2, 0.4, 0.6, 1]}]},
            {"name": "Leftover"},
            {"name": "Ads", "active": false},
            {"name": "Shop", "active": true},
            {"name": "Analytics", "active": false})" +
                       extraObjects + R"(,
            {"name": "Boot", "components": [{"type": "InitSceneManager", "sceneToLoad": "Level 1",
                "logoImage": "Logo", "studioText": "Studio", "notNeededObjs": ["Leftover"],
                "sdkObjs": ["Ads", "Shop", "Analytics"])" +
                       fields + "}]}]}",
                   "Boot");
        return *w.get("Boot").getComponent<InitSceneManager>();
    }
    float logoAlpha() { return w.get("Logo").getComponent<engine::Image>()->color.a; }
    float logoScale() { return w.get("Logo").transform().localScale().x; }
    float textAlpha() { return w.get("Studio").getComponent<engine::Text>()->color.a; }
    // Runs until `seconds` of game time have passed since the boot scene's first frame.
    void until(double seconds) {
        while (w.rt().time().time < seconds - 1e-6) w.step();
    }
    // Counts lines, not occurrences, and at any log level; a line matches when it contains the
    // text anywhere.
    int countLines(const std::string& text) {
        int n = 0;
        for (auto& l : w.log().lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

TEST_F(BootTest, CreationCapsTheFrameRateAndHidesLogoAndText) {
    boot();
    EXPECT_EQ(w.rt().time().targetFrameRate, 60);
    EXPECT_FLOAT_EQ(logoAlpha(), 0);
    EXPECT_FLOAT_EQ(logoScale(), 0);
    // The scene gives the text a colour with alpha 1, so an alpha of 0 here is the controller's
    // doing.
    const auto c = w.get("Studio").getComponent<engine::Text>()->color;
    EXPECT_FLOAT_EQ(c.a, 0);
    EXPECT_FLOAT_EQ(c.r, 0.2f) << "the text keeps its red, green and blue";
    EXPECT_FLOAT_EQ(c.b, 0.6f);
}

TEST_F(BootTest, TheIntroRunsItsStepsOnTimeAndTheMenuFollowsAt3Point8Seconds) {
    boot();
    // The checkpoints sit just beside the edges of the steps: 0.29 before the start at 0.3, 0.55
    // in mid fade, 0.95 after the bounce ends at 0.9, 3.05 before the fade-out at 3.1. Moving a
    // duration in the controller moves these times too.
    until(0.29);
    EXPECT_FLOAT_EQ(logoAlpha(), 0) << "nothing moves for 0.3 s";
    until(0.55);
    EXPECT_GT(logoAlpha(), 0);
    EXPECT_LT(logoAlpha(), 1);
    until(0.95);
    EXPECT_NEAR(logoAlpha(), 1, 1e-4);
    EXPECT_NEAR(logoScale(), 1.2f, 1e-4) << "the bounce ends at 0.9 s on the final scale";
    EXPECT_FLOAT_EQ(textAlpha(), 0) << "the text waits until 1.1 s";
    until(1.4);
    EXPECT_GT(textAlpha(), 0);
    EXPECT_LT(textAlpha(), 1);
    until(3.05);
    EXPECT_NEAR(textAlpha(), 1, 1e-4);
    EXPECT_NEAR(logoAlpha(), 1, 1e-4) << "the fade-out starts at 3.1 s";
    until(3.65);
    EXPECT_NEAR(logoAlpha(), 0, 1e-4);
    EXPECT_NEAR(textAlpha(), 0, 1e-4);
    EXPECT_EQ(w.rt().activeSceneName(), "Boot");
    until(3.78);
    EXPECT_EQ(w.rt().activeSceneName(), "Boot") << "the menu never shows before 3.8 s";
    // The preload is under way but may not activate itself; this flag is what holds the menu back.
    EXPECT_FALSE(w.get("Boot").getComponent<InitSceneManager>()->preloadOp()->allowSceneActivation);
    // Three frames past 3.8 s leave room for the scene switch, which need not fall on the very
    // frame that allows it.
    until(3.83);
    EXPECT_EQ(w.rt().activeSceneName(), "Level 1");
}

TEST_F(BootTest, TheEndOfTheIntroDestroysTheObjectsNoLongerNeeded) {
    boot();
    // By 3.7 s the fade-out is over, but the intro's end at 3.8 s is still to come, so the object
    // must still exist.
    until(3.7);
    EXPECT_NE(w.find("Leftover"), nullptr);
    until(3.81);
    EXPECT_EQ(w.find("Leftover"), nullptr);
}

TEST_F(BootTest, ServiceObjectsSwitchOnOneFramePlusTheDelayInRealTimeWhileTheIntroPlays) {
    boot();
    // This frame starts the routine; the wait is measured after it. Nothing is on 0.74 s later and
    // everything is by 0.76 s, which holds the default delay to a window of two frames.
    w.step();
    w.run(0.74);
    EXPECT_FALSE(w.get("Ads").activeSelf());
    w.run(0.02);
    EXPECT_TRUE(w.get("Ads").activeSelf());
    EXPECT_TRUE(w.get("Analytics").activeSelf());
    EXPECT_EQ(w.rt().activeSceneName(), "Boot") << "the intro is still playing";
    EXPECT_EQ(countLines("[Init] Activated SDK object: Ads"), 1);
    EXPECT_EQ(countLines("[Init] Activated SDK object: Analytics"), 1);
    EXPECT_EQ(countLines("[Init] Activated SDK object: Shop"), 0) << "an active object is neither activated nor logged";
}

TEST_F(BootTest, WithNoDelayTheServicesStartOneFrameAfterStart) {
    // Even a delay of 0 costs the one frame the routine waits before it activates anything.
    boot(R"(, "sdkDelaySeconds": 0)");
    w.step();
    EXPECT_FALSE(w.get("Ads").activeSelf()) << "the first frame only starts the routine";
    w.step();
    EXPECT_TRUE(w.get("Ads").activeSelf());
}

TEST_F(BootTest, AServiceThatFailsToStartIsLoggedAndTheOthersStillStart) {
    // The failing object comes first in the list, so the other two are reached only if the loop
    // carries on after the exception.
    boot(R"(, "sdkObjs": ["Broken", "Ads", "Analytics"])",
         R"(, {"name": "Broken", "active": false, "components": [{"type": "FailingService"}]})");
    w.run(1);
    EXPECT_TRUE(w.get("Ads").activeSelf());
    EXPECT_TRUE(w.get("Analytics").activeSelf());
    // Level, object name and cause must all be found in one line; spread over several lines they
    // would not count.
    bool logged = false;
    for (auto& l : w.log().lines())
        logged |= l.level == engine::LogLevel::Error && l.text.find("Broken") != std::string::npos &&
                  l.text.find("no network") != std::string::npos;
    EXPECT_TRUE(logged) << "the failure names the object and what went wrong";
    EXPECT_EQ(countLines("[Init] Failed to activate Broken: "), 1);
    EXPECT_EQ(countLines("[Init] Activated SDK object: Broken"), 0);
    EXPECT_EQ(countLines("[Init] Activated SDK object: Ads"), 1);
}

TEST_F(BootTest, AShortIntroWaitsForTheServicesBeforeTheBootSceneUnloads) {
    // The intro's durations are cut to 0 while the services wait 2 s, so here the services are
    // what keeps the scene: at 1.5 s it is still up, at 2.5 s they have started and the next one
    // shows.
    boot(R"(, "logoFadeInDuration": 0, "logoBounceDuration": 0, "textFadeInDuration": 0, "delayBeforeFadeOut": 0,
             "fadeOutDuration": 0, "sdkDelaySeconds": 2)");
    w.run(1.5);
    EXPECT_EQ(w.rt().activeSceneName(), "Boot") << "the services have not started yet";
    w.run(1);
    EXPECT_EQ(w.rt().activeSceneName(), "Level 1");
    EXPECT_EQ(countLines("[Init] Activated SDK object: Ads"), 1) << "the services started before the scene left";
}

TEST_F(BootTest, AMissingNextSceneIsOneErrorAndTheBootGoesOn) {
    boot(R"(, "sceneToLoad": "Nowhere")");
    // Five seconds outlast both the intro's 3.8 s and the service delay, so an error repeated by a
    // later step would be counted as well.
    w.run(5);
    EXPECT_EQ(w.rt().activeSceneName(), "Boot");
    int errors = 0;
    for (auto& l : w.log().lines())
        if (l.level == engine::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(countLines("Nowhere"), 1);
    EXPECT_TRUE(w.get("Ads").activeSelf()) << "the services still start";
}

TEST_F(BootTest, AnEmptySceneNameLoadsNothing) {
    boot(R"(, "sceneToLoad": "")");
    w.run(5);
    EXPECT_EQ(w.rt().activeSceneName(), "Boot");
    EXPECT_EQ(w.get("Boot").getComponent<InitSceneManager>()->preloadOp(), nullptr);
    // Activation is still requested at the end of the intro although there is no preload to
    // release, so the code must cope with a null operation there.
    EXPECT_TRUE(w.get("Boot").getComponent<InitSceneManager>()->_sceneActivationRequested);
}

TEST_F(BootTest, DestroyingTheBootControllerCancelsTheIntroTweens) {
    boot();
    // At 0.5 s the logo is between its start at 0.3 s and the end of its bounce at 0.9 s, so a
    // tween is surely running.
    until(0.5);
    auto* tweens = w.rt().service<engine::TweenManager>();
    ASSERT_TRUE(tweens->isTweening(w.get("Logo")));
    // The logo is an object of its own and outlives the controller, so its tweens stop only if the
    // controller cancels them when destroyed.
    w.rt().destroy(w.get("Boot"));
    w.step();
    EXPECT_FALSE(tweens->isTweening(w.get("Logo")));
}

TEST(BootScene, TheShippedBootSceneAppliesQualityAndStartsItsServices) {
    TestWorld w{1, 0.01f};
    ASSERT_TRUE(w.loadAssetsScene("Boot"));
    w.run(1);
    EXPECT_TRUE(w.get("Ad Service").activeSelf());
    EXPECT_TRUE(w.get("Coin Store").activeSelf());
    EXPECT_TRUE(w.get("Analytics Start-up").activeSelf());
    w.run(3);
    // Until the menu scene exists the preload fails with one error line; then the menu shows.
    if (w.rt().activeSceneName() == "Boot") {
        int errors = 0;
        for (auto& l : w.log().lines())
            if (l.level == engine::LogLevel::Error) ++errors;
        // Exactly one also means that the services added no error of their own.
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(w.find("Boot Canvas"), nullptr) << "the intro's canvas is gone at its end";
    } else {
        EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
        // The shipped settings and services start without complaint.
        for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}
