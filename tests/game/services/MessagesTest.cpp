/*
 * Checks the purchase popup, the reward panels and the slide that brings a panel in. Showing a
 * message activates its panel, lifts the root canvas and starts a timer of two seconds that hides
 * the panel again. After certain reward panels a review offer follows, once two more seconds of
 * game time have passed. Most tests use a small scene of their own, and the last one checks that
 * the scenes in assets hold the same popups.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/IapMessageManager.hpp"
#include "game/services/InAppReviewManager.hpp"
#include "game/services/RewardMessageManager.hpp"
#include "game/services/UiMessageAnimManager.hpp"
#include "game/util/PopupParts.hpp"
#include "support/TestWorld.hpp"

using Quorvath::IapMessageManager;
using Quorvath::RewardMessageManager;
using Quorvath::UiMessageAnimManager;
using testing_support::TestWorld;

namespace {

// A purchase popup (child 0 a title, 1 success, 2 failure) and three reward panels under
// one canvas each; a review popup for the hand-over after the car and nitro panels.
constexpr const char* kScene = R"({"objects": [
  {"name": "Iap Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 4}],
   "children": [{"name": "Panel", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [10, 20]},
       {"type": "UiMessageAnimManager", "slideFrom": 2}],
     "children": [{"name": "Title"}, {"name": "Success"}, {"name": "Failure"}]}]},
  {"name": "Reward Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"name": "P0", "active": false, "components": [{"type": "RectTransform"}]},
                {"name": "P1", "active": false, "components": [{"type": "RectTransform"}]},
                {"name": "P2", "active": false, "components": [{"type": "RectTransform"}]}]},
  {"name": "Review Menu", "active": false},
  {"name": "Messages", "components": [{"type": "IapMessageManager", "messageTrans": "Iap Canvas/Panel"},
      {"type": "RewardMessageManager", "messageTranses": ["Reward Canvas/P0", "Reward Canvas/P1", "Reward Canvas/P2"]},
      {"type": "InAppReviewManager", "reviewMenu": "Review Menu"}]}
]})";

struct MessagesTest : ::testing::Test {
    TestWorld w;
    void SetUp() override {
        w.loadJson(kScene);
        // The tests reach the managers through their static instances, which must be set before
        // iap() or rewards() dereferences them.
        w.step();
    }
    IapMessageManager& iap() { return *IapMessageManager::instance; }
    RewardMessageManager& rewards() { return *RewardMessageManager::instance; }
    bool active(const std::string& path) { return w.get(path).activeInHierarchy(); }
    int order(const std::string& canvas) { return w.get(canvas).getComponent<engine::Canvas>()->sortingOrder; }
};

}  // namespace

TEST_F(MessagesTest, ThePurchasePopupShowsOneResultForTwoRealSecondsAlsoWhilePaused) {
    // With game time stopped, a hide timer running on it would never end. The checks at 1.95 s and
    // 2.05 s enclose the two real seconds.
    w.rt().setTimeScale(0);
    iap().ShowMessage(false);
    EXPECT_TRUE(active("Iap Canvas/Panel"));
    EXPECT_FALSE(active("Iap Canvas/Panel/Success"));
    EXPECT_TRUE(active("Iap Canvas/Panel/Failure"));
    // The second call must switch both children, or success and failure would be visible together.
    iap().ShowMessage(true);
    EXPECT_TRUE(active("Iap Canvas/Panel/Success"));
    EXPECT_FALSE(active("Iap Canvas/Panel/Failure"));
    w.run(1.95);
    EXPECT_TRUE(active("Iap Canvas/Panel"));
    w.run(0.1);
    EXPECT_FALSE(active("Iap Canvas/Panel"));
}

TEST_F(MessagesTest, APopupShownAgainIsNotHiddenByTheFirstShowsTimer) {
    iap().ShowMessage(true);
    rewards().ShowMessage(0);
    w.run(1.5);
    // The first timers would end at 2.0 s and the new ones end at 3.5 s. The panels are checked at
    // 2.5 s, where a leftover timer would have hidden them, and again at 3.6 s.
    iap().ShowMessage(false);
    rewards().ShowMessage(0);
    w.run(1.0);  // 2.5 s after the first shows, 1 s after the second
    EXPECT_TRUE(active("Iap Canvas/Panel"));
    EXPECT_TRUE(active("Reward Canvas/P0"));
    w.run(1.1);
    EXPECT_FALSE(active("Iap Canvas/Panel"));
    EXPECT_FALSE(active("Reward Canvas/P0"));
}

TEST_F(MessagesTest, EachShowLiftsTheRootCanvasByTwoUpToABound) {
    for (int i = 0; i < 10; ++i) iap().ShowMessage(true);
    // The scene gives this canvas order 4, and ten shows add two each, which makes 24.
    EXPECT_EQ(order("Iap Canvas"), 4 + 20);
    for (int i = 0; i < 3; ++i) rewards().ShowMessage(1);
    // This canvas has no order in the scene and starts at 0, so three shows make 6.
    EXPECT_EQ(order("Reward Canvas"), 6);
    // Thousands of shows in one session stay inside the engine's range of orders.
    for (int i = 0; i < 20000; ++i) iap().ShowMessage(true);
    // Without a bound the order would have reached 24 + 2 * 20000 = 40024.
    EXPECT_EQ(order("Iap Canvas"), Quorvath::popup_parts::kMaxSortingOrder);
}

TEST_F(MessagesTest, AnIndexOutsideThePanelsShowsNothingAndChangesNothing) {
    // One below the range, the first past the three panels, and one far outside. The unchanged
    // order shows that the index is checked before the canvas is lifted.
    for (int index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        rewards().ShowMessage(index);
        EXPECT_EQ(order("Reward Canvas"), 0);
        for (const char* p : {"Reward Canvas/P0", "Reward Canvas/P1", "Reward Canvas/P2"}) EXPECT_FALSE(active(p));
    }
}

TEST_F(MessagesTest, OnlyTheCarAndNitroPanelsLeadToAReviewOfferTwoGameSecondsAfterTheyHide) {
    // Panel 4 is outside this scene's three panels: it shows nothing and offers nothing.
    for (int index : {0, 2, 4}) {
        rewards().ShowMessage(index);
        // Long enough for two seconds of panel and two of waiting, so a wrong offer would be open
        // by now.
        w.run(4.5);
        EXPECT_FALSE(active("Review Menu")) << index;
    }
    rewards().ShowMessage(1);
    w.run(2.05);
    EXPECT_FALSE(active("Reward Canvas/P1"));
    EXPECT_FALSE(active("Review Menu"));
    w.rt().setTimeScale(0);
    // The panel has just hidden and the offer's wait has begun. Five seconds at scale 0 add
    // nothing to it, so nearly the full two seconds are still to run once the scale is back at 1.
    w.run(5);
    EXPECT_FALSE(active("Review Menu")) << "the offer's wait is on game time";
    w.rt().setTimeScale(1);
    w.run(2.05);
    EXPECT_TRUE(active("Review Menu"));
}

TEST_F(MessagesTest, ThePanelSlidesInFromItsSideWithAnOvershootAndOneSlideAtATime) {
    auto& panel = w.get("Iap Canvas/Panel");
    auto& rect = *panel.getComponent<engine::RectTransform>();
    auto& anim = *panel.getComponent<UiMessageAnimManager>();
    iap().ShowMessage(true);
    EXPECT_EQ(anim.originalAnchoredPos, engine::Vec2(10, 20)) << "taken when the panel first wakes";
    // The panel slides from the left by a default offset of 800, so x starts at 10 - 800 = -790
    // while y stays 20. No frame has run since ShowMessage, so the panel is never drawn at rest
    // before its slide.
    EXPECT_EQ(rect.anchoredPosition, engine::Vec2(10 - 800, 20));
    // Starts far below any position on the path, so the first sample replaces it.
    float maxX = -1e9f;
    for (int i = 0; i < 42; ++i) {  // 0.7 s
        w.step();
        maxX = std::max(maxX, rect.anchoredPosition.x);
    }
    // The half unit above the rest position keeps rounding from passing as an overshoot.
    EXPECT_GT(maxX, 10.5f) << "ease-out-back passes the rest position";
    EXPECT_NEAR(rect.anchoredPosition.x, 10, 1e-3f);

    // Switched off mid-slide: back at rest at once; switched on again: one slide from the start.
    panel.setActive(true);
    w.run(0.2);
    panel.setActive(false);
    EXPECT_EQ(rect.anchoredPosition, engine::Vec2(10, 20));
    w.step();
    EXPECT_EQ(rect.anchoredPosition, engine::Vec2(10, 20)) << "the old slide no longer moves it";
    panel.setActive(true);
    EXPECT_EQ(rect.anchoredPosition, engine::Vec2(10 - 800, 20));
    // About 1.67 s have then passed since ShowMessage, so the popup's two-second timer has not yet
    // hidden the panel. A much longer run here would let it.
    w.run(0.75);
    EXPECT_NEAR(rect.anchoredPosition.x, 10, 1e-3f);
}

TEST(UiMessageAnimManager, EachSideStartsOffsetFromTheRestPosition) {
    struct Case {
        int side;
        engine::Vec2 start;
    };
    // The sides are 0 above, 1 below, 2 left and 3 right, with y growing upwards. The panel rests
    // at the origin, so the start equals the offset itself, and 850 differs from the default of
    // 800 to show that the scene's value is used.
    for (const Case c : {Case{0, {0, 850}}, Case{1, {0, -850}}, Case{2, {-850, 0}}, Case{3, {850, 0}}}) {
        TestWorld w;
        w.loadJson(R"({"objects": [{"name": "P", "components": [{"type": "RectTransform"},
            {"type": "UiMessageAnimManager", "offset": 850, "slideFrom": )" +
                   std::to_string(c.side) + "}]}]}");
        EXPECT_EQ(w.get("P").getComponent<UiMessageAnimManager>()->startPosition(), c.start) << c.side;
    }
}

TEST(MessagesInScenes, TheMenuAndEachRaceSceneHaveThePopupsTheRewardsReach) {
    for (const char* scene : {"Main Menu", "Level 1", "Level 2", "Level 3"}) {
        SCOPED_TRACE(scene);
        TestWorld w;
        ASSERT_TRUE(w.loadAssetsScene(scene));
        w.step(2);
        IapMessageManager* iap = IapMessageManager::instance.get();
        ASSERT_NE(iap, nullptr);
        ASSERT_NE(RewardMessageManager::instance.get(), nullptr);
        // ShowMessage picks its panel from this list by index and ignores an index past the end,
        // so a scene with fewer panels would silently show nothing for the higher rewards.
        EXPECT_EQ(RewardMessageManager::instance->messageTranses.size(), 7u);
        iap->ShowMessage(true);
        EXPECT_TRUE(w.get("Reward Messages/Purchase Message/Success").activeInHierarchy());
        EXPECT_FALSE(w.get("Reward Messages/Purchase Message/Failure").activeInHierarchy());
        const bool menu = std::string(scene) == "Main Menu";
        // Main Menu comes first in the loop, so the null expected in the levels also shows that
        // the instance does not outlast the world it was created in.
        EXPECT_EQ(Quorvath::InAppReviewManager::instance.get() != nullptr, menu);
    }
}
