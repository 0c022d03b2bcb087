/*
 * Tests several small menu helpers, with a new TestWorld for each test. The safe-area tests set
 * the Screen service first and then load the scene or toggle the fitter, because it takes its
 * measurements when it is enabled. The tips tests depend on a key in the store that separates a
 * first start from later ones. The last two follow a button's JSON binding to the device, and
 * static preference calls to the store of the running world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/shell/PlayerPrefsManager.hpp"
#include "game/shell/SafeAreaFitter.hpp"
#include "support/TestWorld.hpp"

using Quorvath::PlayerPrefsManager;
using Quorvath::SafeAreaFitter;
using testing_support::TestWorld;

namespace {

struct SafeAreaTest : ::testing::Test {
    TestWorld w;

    engine::Screen& screen() { return *w.rt().service<engine::Screen>(); }
    // fields follows the component's type directly, so it must be empty or begin with a comma. The
    // rect starts with a nonzero size and position, so the zero offsets checked later can only
    // come from the fitter.
    void scene(const std::string& fields = "") {
        w.loadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
            "children": [{"name": "Safe", "components": [{"type": "RectTransform", "sizeDelta": [30, 40],
                "anchoredPosition": [5, 5]}, {"type": "SafeAreaFitter")" +
                   fields + "}]}]}]}");
    }
    // Looked up each time, because a test may call scene() more than once and each load brings a
    // new object.
    engine::RectTransform& rect() { return *w.get("Canvas/Safe").getComponent<engine::RectTransform>(); }
    // Counts the lines that begin with the prefix; rfind with position 0 matches at the start of
    // the text and nowhere else. The count tells how often the fitter applied an area.
    int safeAreaLines() {
        int n = 0;
        for (auto& l : w.log().lines())
            if (l.text.rfind("SafeArea px:", 0) == 0) ++n;
        return n;
    }
};

}  // namespace

TEST_F(SafeAreaTest, TheAnchorsSpanTheSafeAreaAtSeveralScreenShapes) {
    struct Case {
        const char* what;
        int width, height;
        engine::ScreenRect safe;
        engine::Vec2 lo, hi;
    };
    // The safe area is x, y, width, height in pixels, and the anchors are its edges divided by the
    // screen size. For the notched portrait the bottom is 100 / 2000 = 0.05 and the top (100 +
    // 1800) / 2000 = 0.95. For the landscape the top is (50 + 950) / 1000 = 1.
    const Case cases[] = {
        {"full screen", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {"notched portrait", 1000, 2000, {0, 100, 1000, 1800}, {0, 0.05f}, {1, 0.95f}},
        {"notched landscape", 2000, 1000, {100, 50, 1800, 950}, {0.05f, 0.05f}, {0.95f, 1}},
        {"square", 800, 800, {40, 0, 720, 800}, {0.05f, 0}, {0.95f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Size and area come before the load: no step follows it, so the anchors are already final
        // when the scene is in.
        screen().setSize(c.width, c.height);
        screen().setSafeArea(c.safe);
        scene(R"(, "showDebugOverlay": false)");
        EXPECT_NEAR(rect().anchorMin.x, c.lo.x, 1e-6f);
        EXPECT_NEAR(rect().anchorMin.y, c.lo.y, 1e-6f);
        EXPECT_NEAR(rect().anchorMax.x, c.hi.x, 1e-6f);
        EXPECT_NEAR(rect().anchorMax.y, c.hi.y, 1e-6f);
        EXPECT_EQ(rect().offsetMin(), engine::Vec2(0, 0));
        EXPECT_EQ(rect().offsetMax(), engine::Vec2(0, 0));
    }
}

TEST_F(SafeAreaTest, ItLogsTheAreaAndASecondEnablingWithoutAChangeDoesNothing) {
    screen().setSize(1000, 2000);
    screen().setSafeArea({0, 100, 1000, 1800});
    scene();
    EXPECT_EQ(safeAreaLines(), 1);
    EXPECT_TRUE(
        w.log().contains(engine::LogLevel::Info, "SafeArea px: pos=(0, 100), size=(1000, 1800), screen=(1000,2000)"));
    auto& fitter = *w.get("Canvas/Safe").getComponent<SafeAreaFitter>();
    // Off and on again makes the fitter look at the screen once more. Area and size are unchanged,
    // so no second line may appear.
    fitter.setEnabled(false);
    fitter.setEnabled(true);
    EXPECT_EQ(safeAreaLines(), 1);
    // A rotation in between takes effect at the next enabling.
    screen().setSize(2000, 1000);
    // The new left anchor is 100 / 2000 = 0.05, where the portrait area gave 0.
    screen().setSafeArea({100, 0, 1800, 1000});
    fitter.setEnabled(false);
    fitter.setEnabled(true);
    EXPECT_EQ(safeAreaLines(), 2);
    EXPECT_NEAR(rect().anchorMin.x, 0.05f, 1e-6f);
}

TEST_F(SafeAreaTest, TheDebugTintIsAnImageThatIgnoresPointerHits) {
    // showDebugOverlay is not given, so this also relies on the overlay being on by default.
    scene(R"(, "debugColor": [0, 1, 0, 0.3])");
    auto* image = w.get("Canvas/Safe").getComponent<engine::Image>();
    ASSERT_NE(image, nullptr) << "one is added when there is none";
    EXPECT_FLOAT_EQ(image->color.g, 1);
    EXPECT_FLOAT_EQ(image->color.a, 0.3f);
    // The tint covers the whole safe area; as a raycast target it could catch presses meant for
    // other widgets.
    EXPECT_FALSE(image->raycastTarget);
}

TEST_F(SafeAreaTest, AnEmptyScreenNeverDividesByZero) {
    screen().setSize(0, 0);
    screen().setSafeArea({0, 0, 0, 0});
    scene();
    EXPECT_TRUE(std::isfinite(rect().anchorMin.x) && std::isfinite(rect().anchorMax.y));
    // A nonempty area on a 0 by 0 screen is the second way to fail: 0 / 0 would give NaN, 1 / 0
    // infinity. The area also has to differ from the last one, or the fitter would skip it as
    // unchanged.
    screen().setSafeArea({0, 0, 1, 1});
    auto& fitter = *w.get("Canvas/Safe").getComponent<SafeAreaFitter>();
    fitter.setEnabled(false);
    fitter.setEnabled(true);
    EXPECT_TRUE(std::isfinite(rect().anchorMin.x) && std::isfinite(rect().anchorMax.y));
}

namespace {

struct TipsTest : ::testing::Test {
    TestWorld w;
    void scene() {
        // The tips object is inactive in the scene, so finding it active later proves that
        // TipsManager switched it on.
        w.loadJson(R"({"objects": [{"name": "Tips", "active": false},
            {"name": "Menu", "components": [{"type": "TipsManager", "tipsObj": "Tips"}]}]})");
    }
};

}  // namespace

TEST_F(TipsTest, TheFirstStartShowsTheTipsForFourSecondsAndRemembersIt) {
    scene();
    w.step();
    ASSERT_NE(w.find("Tips"), nullptr);
    EXPECT_TRUE(w.get("Tips").activeSelf());
    EXPECT_EQ(w.rt().store().getInt("Tips", 0), 1);
    // The two runs close in on the four seconds from both sides: still there after 3.9, gone after
    // 4.1.
    w.run(3.9);
    EXPECT_NE(w.find("Tips"), nullptr);
    w.run(0.2);
    EXPECT_EQ(w.find("Tips"), nullptr);
}

TEST_F(TipsTest, OnceShownTheTipsAreRemovedAtOnceAndNeverShown) {
    // The same key the first start writes, set before the load so that the manager finds it as it
    // starts.
    w.rt().store().setInt("Tips", 1);
    scene();
    w.step();
    EXPECT_EQ(w.find("Tips"), nullptr);
}

TEST(SocialMenuManager, AButtonOpensItsLinkThroughTheDevice) {
    TestWorld w;
    // The button names its target, component and method as text, so renaming SocialButtonClicked
    // breaks scenes and not just code. The "string" argument kind passes the value on as the link.
    w.loadJson(R"({"objects": [{"name": "Social", "components": [{"type": "SocialMenuManager"},
        {"type": "Button", "onClick": [{"target": "Social", "component": "SocialMenuManager",
            "method": "SocialButtonClicked", "argument": "string", "value": "https://example.org/quorvath"}]}]}]})");
    w.step();
    // Goes through the binding in the scene data, which a direct call of the method would leave
    // untested.
    w.get("Social").getComponent<engine::Button>()->click();
    auto& device = *w.rt().service<engine::Device>();
    ASSERT_EQ(device.openedUrls().size(), 1u);
    EXPECT_EQ(device.openedUrls()[0], "https://example.org/quorvath");
}

TEST(PlayerPrefsManager, StaticOperationsReachTheRunningGamesStore) {
    TestWorld w;
    // These calls take no world and must find the running one themselves, so w has to be alive
    // although these lines don't mention it.
    PlayerPrefsManager::SaveInt("Coins", 5);
    PlayerPrefsManager::SaveFloat("Level", 0.5f);
    PlayerPrefsManager::SaveString("Name", "Pluvo");
    // Read from the store itself, because a round trip through PlayerPrefsManager alone would also
    // succeed with a separate store.
    EXPECT_EQ(w.rt().store().getInt("Coins"), 5);
    EXPECT_EQ(PlayerPrefsManager::GetInt("Coins", 0), 5);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetFloat("Level", 0), 0.5f);
    EXPECT_EQ(PlayerPrefsManager::GetString("Name", ""), "Pluvo");
    EXPECT_EQ(PlayerPrefsManager::GetInt("Missing", 7), 7);
    EXPECT_TRUE(PlayerPrefsManager::HasKey("Coins"));
    PlayerPrefsManager::DeleteKey("Coins");
    // Deleting a key that is already gone must do nothing.
    PlayerPrefsManager::DeleteKey("Coins");
    EXPECT_FALSE(PlayerPrefsManager::HasKey("Coins"));
    PlayerPrefsManager::DeleteAll();
    // "Name" was still stored until DeleteAll, while "Coins" had already been removed and would
    // prove nothing here.
    EXPECT_FALSE(PlayerPrefsManager::HasKey("Name"));
}
