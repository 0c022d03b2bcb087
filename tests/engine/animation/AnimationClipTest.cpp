// Keyframe clips: linear sampling, clamped time, the last key at the clip's end, broken data.
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.hpp"
#include "engine/base/Json.hpp"
#include "engine/reflect/Resources.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Exercises keyframe clips through the resource store: a test registers JSON under a path, loads
// it back as a clip and checks what sampling gives. The fixture's load helper carries both steps,
// so a refused clip shows up as a null pointer plus an error line in the world's log. The data in
// kIntro is shared by the two sampling tests, and its alpha curve ends at 0.4, before the clip's
// length of 0.5.
const char* kIntro = R"({"kind": "animclip", "length": 0.5, "wrapMode": "once",
    "position": [{"time": 0, "value": [0, -100, 0]}, {"time": 0.25, "value": [0, 10, 0]}, {"time": 0.5, "value": [0, 0, 0]}],
    "rotation": [{"time": 0, "value": [0, 0, 90]}, {"time": 0.5, "value": [0, 0, 0]}],
    "scale": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 1, 1]}],
    "alpha": [{"time": 0, "value": 0}, {"time": 0.4, "value": 1}]})";

struct AnimationClipTest : ::testing::Test {
    TestWorld w;
    std::shared_ptr<AnimationClip> load(const std::string& path, const std::string& json) {
        // The data must be registered under the path before the typed load below can find it.
        w.rt().resources().addJson(path, Json::parse(json));
        return w.rt().resources().load<AnimationClip>(path);
    }
};
}  // namespace

TEST_F(AnimationClipTest, SamplingAtTheClipsLengthGivesItsLastKey) {
    auto clip = load("UI/Intro", kIntro);
    ASSERT_TRUE(clip);
    ClipPose end = clip->sample(clip->length);
    EXPECT_EQ(end.position, Vec3(0, 0, 0));
    EXPECT_EQ(end.rotation, Vec3(0, 0, 0));
    EXPECT_EQ(end.scale, Vec3(1, 1, 1));
    // The alpha curve's last key is at 0.4, so sampling at 0.5 runs past it and must not
    // extrapolate or drop the value.
    EXPECT_EQ(end.alpha, 1.0f) << "a curve that ends early holds its last key";
}

TEST_F(AnimationClipTest, SamplesLinearlyBetweenKeysWithTimeClampedToTheClip) {
    auto clip = load("UI/Intro", kIntro);
    ASSERT_TRUE(clip);
    struct Case {
        float t;
        float y;
        float alpha;
    };
    // At 0.125 the position is halfway from -100 to 10, giving -45, and alpha is 0.125 / 0.4 =
    // 0.3125. Times of -1 and 7 clamp to the two ends, and NaN gives the first key.
    const Case cases[] = {
        {-1, -100, 0}, {0, -100, 0}, {0.125f, -45, 0.3125f},   {0.25f, 10, 0.625f}, {0.375f, 5, 0.9375f},
        {0.5f, 0, 1},  {7, 0, 1},    {std::nanf(""), -100, 0},
    };
    for (auto& c : cases) {
        ClipPose p = clip->sample(c.t);
        EXPECT_NEAR(p.position->y, c.y, 1e-4f) << "t " << c.t;
        EXPECT_NEAR(*p.alpha, c.alpha, 1e-4f) << "t " << c.t;
    }
}

TEST_F(AnimationClipTest, LengthDefaultsToTheLastKeyAndAbsentCurvesStayEmpty) {
    auto clip = load("Fx/Hop", R"({"kind": "animclip", "wrapMode": "loop",
        "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.8, "value": [0, 2, 0]}]})");
    ASSERT_TRUE(clip);
    // With no length in the data, the last key's time of 0.8 is taken.
    EXPECT_FLOAT_EQ(clip->length, 0.8f);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    EXPECT_EQ(clip->name, "Hop");
    ClipPose p = clip->sample(0.4f);
    EXPECT_FALSE(p.scale.has_value());
    EXPECT_FALSE(p.alpha.has_value());
    EXPECT_TRUE(w.rt().resources().loadAny("Fx/Hop")) << "the kind is registered";
}

TEST_F(AnimationClipTest, BrokenClipDataIsRefusedWithAnErrorLine) {
    // Each case pairs broken data with a word that the error line must contain.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kind": "animclip", "position": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.1, "value": [0, 1, 0]}]})",
         "time order"},
        {R"({"kind": "animclip", "wrapMode": "sideways"})", "wrapMode"},
        {R"({"kind": "animclip", "alpha": [{"time": 0, "value": [1, 1]}]})", "alpha"},
        {R"({"kind": "animclip", "length": -2})", "length"},
        {R"({"kind": "animclip", "colour": []})", "colour"},
    };
    int i = 0;
    for (auto& [json, what] : cases) {
        // Clearing the log keeps an earlier case's error from satisfying this one; the counter
        // gives each case its own path.
        w.log().clear();
        EXPECT_EQ(load("Broken/" + std::to_string(i++), json), nullptr) << json;
        EXPECT_TRUE(w.log().contains(LogLevel::Error, what)) << json;
    }
}

TEST_F(AnimationClipTest, MissingClipLogsAnErrorAndGivesNothing) {
    EXPECT_EQ(w.rt().resources().load<AnimationClip>("UI/NoSuchIntro"), nullptr);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "UI/NoSuchIntro"));
}
