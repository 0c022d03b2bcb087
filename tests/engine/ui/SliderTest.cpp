// Sliders keep their value inside the range and tell listeners about changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Slider.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Checks that a slider's value stays inside its range whether it is set directly, loaded from data
// or squeezed by a new limit, and that listeners hear real changes only. Each test gets a new
// world and a slider on an object named "Wheel", with an upper limit of 1 until a test changes it.
// The world must stay declared above the slider, whose initializer uses it.
struct SliderTest : ::testing::Test {
    TestWorld w;
    Slider& s = w.rt().createObject("Wheel").addComponent<Slider>();
};
}  // namespace

TEST_F(SliderTest, ValueIsClampedToTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Whole numbers round halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A reversed
    // range of 5 and 1 still clamps between 1 and 5.
    const Case cases[] = {
        {-1, 1, false, 0.25f, 0.25f}, {-1, 1, false, 3, 1},   {-1, 1, false, -7, -1},
        {0, 10, true, 2.5f, 2},       {0, 10, true, 3.5f, 4}, {0, 10, true, 99, 10},
        {5, 1, false, 0, 1},          {5, 1, false, 9, 5},    {-1, 1, false, std::numeric_limits<float>::infinity(), 1},
    };
    for (const auto& c : cases) {
        Slider& t = w.rt().createObject("S").addComponent<Slider>();
        t.setMinValue(c.min);
        t.setMaxValue(c.max);
        t.setWholeNumbers(c.whole);
        t.setValue(c.set);
        EXPECT_FLOAT_EQ(t.value(), c.expected) << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set;
    }
}

TEST_F(SliderTest, NaNIsRefusedWithAnErrorAndTheValueKept) {
    s.setMinValue(-1);
    s.setValue(0.5f);
    s.setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    // The error names the object that owns the slider.
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Wheel"));
}

TEST_F(SliderTest, ListenersHearEveryChangeButNotARepeatOrASilentSet) {
    std::vector<float> heard;
    s.onValueChanged([&](float v) { heard.push_back(v); });
    s.setValue(0.5f);
    s.setValue(0.5f);
    s.setValue(2);  // clamps to 1
    s.setValue(3);  // still 1: no change
    // The silent set stores 0.2 but adds nothing to the heard list.
    s.setValueWithoutNotify(0.2f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(s.value(), 0.2f);
}

TEST_F(SliderTest, NarrowingTheRangeMovesTheValueAndTellsListeners) {
    s.setValue(0.9f);
    std::vector<float> heard;
    const int id = s.onValueChanged([&](float v) { heard.push_back(v); });
    // 0.9 no longer fits, so the value drops to 0.5 and listeners are told as if it had been set.
    s.setMaxValue(0.5f);
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));
    EXPECT_TRUE(s.removeListener(id));
    // The limit falls below the value again, but the removed listener must not hear it.
    s.setMaxValue(0.25f);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SliderTest, ValueFromDataIsClamped) {
    w.loadJson(R"({"objects": [{"name": "Steering", "components": [
        {"type": "Slider", "minValue": -1, "maxValue": 1, "value": 4}]}]})");
    Slider* d = w.get("Steering").getComponent<Slider>();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->value(), 1);
    EXPECT_FLOAT_EQ(d->minValue(), -1);
}

TEST_F(SliderTest, NormalizedValueSpansTheRange) {
    s.setMinValue(-1);
    // A quarter of the way from -1 to 1 is -1 + 0.25 * 2 = -0.5.
    s.setNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s.value(), -0.5f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.25f);
    // Both limits are now -1, so dividing by the range would be 0 / 0; the slider reports 0
    // instead.
    s.setMaxValue(-1);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0) << "an empty range";
}
