/*
 * Tests a component that cycles the colour of its object through a list. While it runs, a
 * countdown decides when the index moves to the next entry, and each frame blends the current
 * colour toward that entry by changeSpeed times the frame time, clamped to 0..1. While paused it
 * shows an entry at once and the cycle stands still. Most tests use 0.25 s frames, so the
 * countdown has no rounding error and a changeSpeed of 4 gives a full blend in one frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "engine/ui/TextMesh.hpp"
#include "game/race/ZelkAnimateColors.hpp"
#include "support/TestWorld.hpp"

using engine::Color;
using engine::Json;
using Quorvath::ZelkAnimateColors;
using testing_support::TestWorld;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
// The alpha of 0.5 makes the tests notice when alpha isn't blended along with the other channels.
const Color kBlue{0, 0, 1, 0.5f};
// The scene gives the image no colour, so this is what it shows before the first blend.
const Color kStart{1, 1, 1, 1};

Json colorJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

Json threeColours() { return Json::array({colorJson(kRed), colorJson(kGreen), colorJson(kBlue)}); }

void expectColor(Color actual, Color expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

// The expected result of one blend step, with t as the fraction of the way: from 1 to 0 with t =
// 0.5 gives 0.5. It doesn't clamp t.
Color toward(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// An image with a colour cycler whose fields come from `cycler`.
struct Cycler {
    // The JSON is taken by value so the type can be added to it. No frame runs here, so each test
    // decides when the first one happens.
    explicit Cycler(Json cycler, float frameTime = 0.25f) : w(1, frameTime) {
        cycler["type"] = "ZelkAnimateColors";
        Json scene = {{"objects", Json::array({Json{{"name", "Label"},
                                                    {"components", Json::array({Json{{"type", "Image"}}, cycler})}}})}};
        w.loadJson(scene.dump());
    }
    TestWorld w;
    ZelkAnimateColors& cycler() { return *w.get("Label").getComponent<ZelkAnimateColors>(); }
    Color image() { return w.get("Label").getComponent<engine::Image>()->color; }
};

}  // namespace

TEST(ZelkAnimateColors, DefaultsMatchTheEditorsStartingValues) {
    ZelkAnimateColors c;
    EXPECT_TRUE(c.colorList.empty());
    EXPECT_EQ(c.colorIndex, 0);
    EXPECT_EQ(c.changeTime, 1);
    EXPECT_EQ(c.changeTimeCount, 0);
    EXPECT_EQ(c.changeSpeed, 1);
    EXPECT_FALSE(c.isPaused);
    EXPECT_TRUE(c.isLooping);
    EXPECT_FALSE(c.randomColor);
}

TEST(ZelkAnimateColors, ALoopingThreeColourCyclerTurnsTowardEntryOneOnTheFirstFrame) {
    Cycler c({{"colorList", threeColours()}}, 1.0f / 60.0f);
    // The countdown starts at 0, so the very first frame moves from entry 0 to entry 1 and sets
    // the count to changeTime, here 1.
    c.w.step(1);
    EXPECT_EQ(c.cycler().colorIndex, 1);
    EXPECT_NEAR(c.cycler().changeTimeCount, 1, 1e-6f);
    // The blend is 1 x 1/60, so red and blue drop from 1 to about 0.983 while green stays at 1.
    expectColor(c.image(), toward(kStart, kGreen, 1.0f / 60.0f));
}

TEST(ZelkAnimateColors, EachEntryHoldsChangeTimeOfGameTimePlusAFrame) {
    // Frame 1 sets the count to 1, frames 2 to 5 take it through 0.75, 0.5 and 0.25 to 0, and
    // frame 6 moves on. Each entry therefore lasts five frames, or 1.25 s. With looping, entry 2
    // is followed by entry 0; without it, the index stays at 2.
    struct Case {
        bool looping;
        std::vector<int> indices;  // colorIndex after each 0.25 s frame
    };
    // changeTime 1: the countdown set to 1 reaches 0 in four frames and the fifth moves on.
    const Case cases[] = {
        {true, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 1}},
        {false, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case& k : cases) {
        Cycler c({{"colorList", threeColours()}, {"isLooping", k.looping}});
        std::vector<int> seen;
        for (size_t i = 0; i < k.indices.size(); ++i) {
            c.w.step(1);
            seen.push_back(c.cycler().colorIndex);
        }
        EXPECT_EQ(seen, k.indices) << "looping " << k.looping;
    }
}

TEST(ZelkAnimateColors, AFullBlendStepJumpsStraightToTheCurrentEntry) {
    struct Case {
        float changeSpeed;
        Color expected;
    };
    const Case cases[] = {
        {4, kGreen},                        // 4 x 0.25 = 1
        {100, kGreen},                      // clamped to 1
        {2, toward(kStart, kGreen, 0.5f)},  // half way
        {-3, kStart},                       // clamped to 0: no change
    };
    for (const Case& k : cases) {
        Cycler c({{"colorList", threeColours()}, {"changeSpeed", k.changeSpeed}});
        c.w.step(1);
        expectColor(c.image(), k.expected);
    }
}

TEST(ZelkAnimateColors, AChangeTimeOfZeroKeepsTheCurrentEntry) {
    // A step on every frame would leave the index at (2 + 10) % 3 = 0, so a 2 shows that it never
    // moved.
    Cycler c({{"colorList", threeColours()}, {"changeTime", 0}, {"colorIndex", 2}, {"changeSpeed", 4}});
    c.w.step(10);
    EXPECT_EQ(c.cycler().colorIndex, 2);
    expectColor(c.image(), kBlue);
}

TEST(ZelkAnimateColors, AnEmptyColourListLeavesTheColourAloneWithoutFailing) {
    for (bool paused : {false, true}) {
        // The index of 3 and the random choice would both pick from an empty list, and SetColor is
        // called directly as well. All of them must end in a warning, not an error.
        Cycler c({{"colorList", Json::array()}, {"isPaused", paused}, {"randomColor", true}, {"colorIndex", 3}});
        c.w.step(10);
        c.cycler().SetColor();
        expectColor(c.image(), kStart);
        EXPECT_TRUE(c.w.log().contains(engine::LogLevel::Warning, "no colours")) << "paused " << paused;
        EXPECT_EQ(c.w.log().count(engine::LogLevel::Error), 0);
    }
}

TEST(ZelkAnimateColors, AnIndexPastTheListBlendsTowardAnEntryThatExists) {
    // An index past the end is clamped, not wrapped: 7 becomes 2, where 7 % 3 would give 1. The
    // changeTime of 0 stops the cycle from moving the index itself.
    Cycler c({{"colorList", threeColours()}, {"changeTime", 0}, {"colorIndex", 7}, {"changeSpeed", 4}});
    c.w.step(1);
    EXPECT_EQ(c.cycler().colorIndex, 2);
    expectColor(c.image(), kBlue);
    // Now index 2 is past a list of two and must become 1; wrapping would give 0.
    c.cycler().colorList.pop_back();
    c.w.step(1);
    EXPECT_EQ(c.cycler().colorIndex, 1) << "the list got shorter";
    expectColor(c.image(), kGreen);
}

TEST(ZelkAnimateColors, PausedShowsTheFirstEntryAtOnceEveryFrame) {
    // At this speed a blend would cover only 0.01 x 0.25 = 0.0025 a frame, so full red after three
    // frames shows that pausing skips the blend.
    Cycler c({{"colorList", threeColours()}, {"isPaused", true}, {"colorIndex", 2}, {"changeSpeed", 0.01}});
    c.w.step(3);
    expectColor(c.image(), kRed);
    EXPECT_EQ(c.cycler().colorIndex, 2) << "the cycle stands still";
    EXPECT_EQ(c.cycler().changeTimeCount, 0);
    // The count is still 0, so the first frame after the pause moves on at once, and looping takes
    // index 2 to 0.
    EXPECT_TRUE(c.cycler().call("Pause", false));
    c.w.step(1);
    EXPECT_EQ(c.cycler().colorIndex, 0) << "moved on from entry 2";
}

TEST(ZelkAnimateColors, PausedWithRandomColorShowsRandomEntries) {
    Cycler c({{"colorList", threeColours()}, {"isPaused", true}, {"randomColor", true}});
    std::set<int> shown;
    for (int i = 0; i < 60; ++i) {
        c.w.step(1);
        const Color now = c.image();
        // Exact comparison works because a paused cycler sets the entry itself; a blended colour
        // would match none of the three and fail.
        if (now == kRed) shown.insert(0);
        else if (now == kGreen) shown.insert(1);
        else if (now == kBlue) shown.insert(2);
        else ADD_FAILURE() << "not an entry of the list";
    }
    EXPECT_EQ(shown.size(), 3u);
}

TEST(ZelkAnimateColors, ColoursEveryTargetOnItsObjectAndOnlyTheRenderersOwnMaterial) {
    TestWorld w(1, 0.25f);
    w.rt().resources().addJson("ColorTest/Paint",
                               Json::parse(R"({"kind": "material", "colors": {"_Color": [1, 1, 1, 1]}})"));
    // A speed of 4 with 0.25 s frames is a full blend, so one step brings every target to green,
    // entry 1.
    Json cycler = {{"type", "ZelkAnimateColors"}, {"colorList", threeColours()}, {"changeSpeed", 4}};
    Json scene = {
        {"objects",
         Json::array(
             {Json{{"name", "Sign"},
                   {"components", Json::array({Json{{"type", "MeshRenderer"}, {"sharedMaterials", {"ColorTest/Paint"}}},
                                               Json{{"type", "TextMesh"}}, Json{{"type", "Image"}},
                                               Json{{"type", "SpriteRenderer"}}, cycler})}}})}};
    w.loadJson(scene.dump());
    w.step(1);
    engine::SceneObject& sign = w.get("Sign");
    auto* renderer = sign.getComponent<engine::MeshRenderer>();
    expectColor(renderer->material()->color(), kGreen);
    // The shared material has to stay white, since a change to it would recolour every other
    // object that uses it.
    expectColor(renderer->sharedMaterial()->color(), kStart);
    expectColor(sign.getComponent<engine::TextMesh>()->color, kGreen);
    expectColor(sign.getComponent<engine::Image>()->color, kGreen);
    expectColor(sign.getComponent<engine::SpriteRenderer>()->color, kGreen);
}

TEST(ZelkAnimateColors, SetColorIsCallableByName) {
    // With a speed of 0 the frame leaves the image white, so the red can only come from the call.
    // SetColor shows entry 0 although the cycle already stands at entry 1.
    Cycler c({{"colorList", threeColours()}, {"changeSpeed", 0}});
    c.w.step(1);
    EXPECT_TRUE(c.cycler().call("SetColor", {}));
    expectColor(c.image(), kRed);
}
