// UI rectangles: sizes from anchors and the parent, the screen for a root canvas.
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Checks how a UI rectangle gets its size and place from its anchors, sizeDelta, pivot and parent,
// and how a root canvas takes the screen's size instead. SetUp loads one scene afresh for each
// test, so a test may resize the screen or edit a rectangle without affecting the others. The
// expected numbers rest on a starting screen of 1080x1920 and pass down the tree from the canvas
// to Band to Half.
struct RectTransformTest : ::testing::Test {
    TestWorld w;
    void SetUp() override {
        w.loadJson(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3},
                {"type": "RectTransform", "anchorMin": [0.2, 0.2], "sizeDelta": [10, 10]}], "children": [
                {"name": "Full", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "sizeDelta": [0, 0]}]},
                {"name": "Inset", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                   "sizeDelta": [-40, -100]}]},
                {"name": "Fixed", "components": [{"type": "RectTransform", "sizeDelta": [200, 80], "pivot": [0, 1]}]},
                {"name": "Band", "components": [{"type": "RectTransform", "anchorMin": [0, 0.25], "anchorMax": [1, 0.75],
                                                  "sizeDelta": [0, 10]}], "children": [
                    {"name": "Half", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                      "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}]}]}]},
            {"name": "Loose", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5],
                                               "sizeDelta": [0, 0]}]}]})");
    }
    // The path must name an object that has a RectTransform, because the result is dereferenced at
    // once.
    RectTransform& rt(const std::string& path) { return *w.get(path).getComponent<RectTransform>(); }
};
}  // namespace

TEST_F(RectTransformTest, SizesFollowAnchorsAndParents) {
    struct Case {
        const char* path;
        float width, height;
    };
    // A size is the parent's size times the anchor span, plus sizeDelta. Inset is 1080 - 40 by
    // 1920 - 100, and Band is 1920 * 0.5 + 10 = 970 high. Canvas ignores its own anchors and
    // sizeDelta, and Loose, which has no parent, is measured against the screen.
    const Case cases[] = {
        {"Canvas", 1080, 1920},    {"Canvas/Full", 1080, 1920}, {"Canvas/Inset", 1040, 1820},
        {"Canvas/Fixed", 200, 80}, {"Canvas/Band", 1080, 970},  {"Canvas/Band/Half", 540, 970},
        {"Loose", 540, 960},
    };
    for (const auto& c : cases) {
        const Rect r = rt(c.path).rect();
        EXPECT_FLOAT_EQ(r.width, c.width) << c.path;
        EXPECT_FLOAT_EQ(r.height, c.height) << c.path;
    }
}

TEST_F(RectTransformTest, RectIsPlacedAroundThePivot) {
    // The corner is minus the pivot times the size: pivot (0, 1) on 200x80 gives (0, -80), and a
    // centred pivot on 1040x1820 gives (-520, -910).
    EXPECT_EQ(rt("Canvas/Fixed").rect(), (Rect{0, -80, 200, 80}));
    EXPECT_EQ(rt("Canvas/Inset").rect(), (Rect{-520, -910, 1040, 1820}));
}

TEST_F(RectTransformTest, RootCanvasFollowsTheScreen) {
    EXPECT_TRUE(rt("Canvas").isRootCanvas());
    EXPECT_FALSE(rt("Canvas/Full").isRootCanvas());
    w.rt().service<Screen>()->setSize(1920, 1080);
    EXPECT_EQ(rt("Canvas").rect().size(), Vec2(1920, 1080));
    // Half follows through Band: 1920 * 0.5 = 960 wide, 1080 * 0.5 + 10 = 550 high.
    EXPECT_EQ(rt("Canvas/Band/Half").rect().size(), Vec2(960, 550));
}

TEST_F(RectTransformTest, OffsetsMoveEdgesWithoutMovingTheOthers) {
    RectTransform& r = rt("Canvas/Inset");
    EXPECT_EQ(r.offsetMin(), Vec2(20, 50));
    EXPECT_EQ(r.offsetMax(), Vec2(-20, -50));
    // Safe-area fitting: anchors to the area, both offsets zero.
    r.anchorMin = {0.0f, 0.05f};
    r.anchorMax = {1.0f, 0.95f};
    // Writing the anchors leaves sizeDelta at (-40, -100). Each setter then moves one edge, so
    // sizeDelta becomes (-20, -50) after this call and zero after the next.
    r.setOffsetMin({0, 0});
    r.setOffsetMax({0, 0});
    EXPECT_EQ(r.offsetMin(), Vec2(0, 0));
    EXPECT_EQ(r.offsetMax(), Vec2(0, 0));
    EXPECT_EQ(r.sizeDelta, Vec2(0, 0));
    EXPECT_FLOAT_EQ(r.rect().height, 1920 * 0.9f);
}

TEST_F(RectTransformTest, CanvasAtTheRootOfAnElementIsFound) {
    Canvas* c = Canvas::rootCanvasOf(w.get("Canvas/Band/Half"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sortingOrder, 3);
    c->sortingOrder += 2;
    EXPECT_EQ(w.get("Canvas").getComponent<Canvas>()->sortingOrder, 5);
    EXPECT_EQ(Canvas::rootCanvasOf(w.get("Loose")), nullptr);
}
