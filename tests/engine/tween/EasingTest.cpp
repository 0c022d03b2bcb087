// Easing curves: exact end points, the shapes the menus rely on, and names.
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/tween/Easing.hpp"

using namespace engine;

namespace {
// Expected values at t = 0 and t = 1. Punch is the one curve here that ends at 0, because it
// swings back to where it began.
struct EndPoints {
    Ease ease;
    float atStart;
    float atEnd;
};
}  // namespace

TEST(Easing, EveryCurveStartsAndEndsExactly) {
    const EndPoints cases[] = {
        {Ease::Linear, 0, 1}, {Ease::InQuad, 0, 1},  {Ease::OutQuad, 0, 1},   {Ease::InOutQuad, 0, 1},
        {Ease::InBack, 0, 1}, {Ease::OutBack, 0, 1}, {Ease::OutBounce, 0, 1}, {Ease::Punch, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(easeName(c.ease));
        EXPECT_EQ(easeValue(c.ease, 0), c.atStart);
        EXPECT_EQ(easeValue(c.ease, 1), c.atEnd);
        EXPECT_EQ(easeValue(c.ease, -0.5f), c.atStart) << "t is clamped";
        EXPECT_EQ(easeValue(c.ease, 1.5f), c.atEnd) << "t is clamped";
    }
}

TEST(Easing, MidpointsMatchTheStandardCurves) {
    struct Mid {
        Ease ease;
        float t;
        float expected;
    };
    // Worked values: InQuad is 0.5 * 0.5 = 0.25 and OutQuad mirrors it to 0.75. InOutQuad at 0.25
    // is 2 * 0.0625 = 0.125, and at 0.75 it is 1 - 0.125. Punch is at its full swing at 0.125.
    const Mid cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::Punch, 0.125f, 1.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(easeValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, BackCurvesOvershootAndPunchSwingsBack) {
    EXPECT_GT(easeValue(Ease::OutBack, 0.75f), 1.05f);
    EXPECT_LT(easeValue(Ease::InBack, 0.25f), -0.05f);
    EXPECT_LT(easeValue(Ease::Punch, 0.375f), -0.5f) << "the punch swings past the start";
}

TEST(Easing, NamesMapToCurves) {
    const std::pair<const char*, Ease> cases[] = {
        {"linear", Ease::Linear},           {"easeInQuad", Ease::InQuad}, {"easeOutQuad", Ease::OutQuad},
        {"easeInOutQuad", Ease::InOutQuad}, {"easeInBack", Ease::InBack}, {"easeOutBack", Ease::OutBack},
        {"easeOutBounce", Ease::OutBounce}, {"punch", Ease::Punch},
    };
    for (auto& [name, ease] : cases) {
        EXPECT_EQ(findEase(name), ease) << name;
        // Also checks the round trip: the name easeName gives must lead findEase back to the same
        // curve.
        EXPECT_EQ(findEase(easeName(ease)), ease) << name;
    }
    // findEase answers an unknown name with an empty optional; the fallback to Linear and the
    // error line belong to easeFromName.
    EXPECT_FALSE(findEase("EaseOutBack").has_value()) << "names are case-sensitive";
}

TEST(Easing, EmptyOrUnknownNameLogsAnErrorAndEasesLinearly) {
    for (const char* name : {"", "easeSideways"}) {
        // A fresh capture for each name, so the count of 1 holds for that name alone.
        LogCapture log;
        EXPECT_EQ(easeFromName(name), Ease::Linear) << name;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << name;
    }
}
