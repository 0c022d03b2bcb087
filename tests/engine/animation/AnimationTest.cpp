// The clip player: default clip, play by name, wrap modes, real-time mode and posing at a time.
#include <gtest/gtest.h>

#include "engine/animation/Animation.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Drives the clip player frame by frame and reads the outcome from the object itself: its
// transform and its image's alpha. SetUp registers three clips, one for each wrap behaviour under
// test, makes Pop the default and lists Spin and Bob as playable by name. Tests then start a clip,
// run the world for a number of seconds and compare the pose with the curve's value at that time.
// The last test leaves the fixture aside and builds its players from scene data.
struct AnimationTest : ::testing::Test {
    TestWorld w;
    SceneObject& o = w.rt().createObject("Logo");
    Animation* anim = nullptr;

    void SetUp() override {
        auto& res = w.rt().resources();
        res.addJson("UI/Pop", Json::parse(R"({"kind": "animclip", "length": 0.5,
            "scale": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [2, 2, 2]}],
            "alpha": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]})"));
        res.addJson("UI/Spin", Json::parse(R"({"kind": "animclip", "wrapMode": "loop",
            "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]})"));
        res.addJson("UI/Bob", Json::parse(R"({"kind": "animclip", "wrapMode": "pingPong",
            "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]})"));
        // The image starts fully transparent, so a visible alpha later on can only come from the
        // clip.
        o.addComponent<Image>().color = Color{1, 1, 1, 0};
        anim = &o.addComponent<Animation>();
        anim->defaultClip = res.load<AnimationClip>("UI/Pop");
        anim->clips = {res.load<AnimationClip>("UI/Spin"), res.load<AnimationClip>("UI/Bob")};
        w.step();
    }
    float scale() const { return o.transform().localScale().x; }
};
}  // namespace

TEST_F(AnimationTest, DefaultClipPlaysOnceAndEndsOnItsFinalPose) {
    anim->play();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(scale(), 0);
    // Half of Pop's 0.5 s brings the scale from 0 to 1 and alpha to 0.5. The 0.3 s run further
    // down makes 0.55 s in all, just past the end, where the final pose must stay in place.
    w.run(0.25);
    EXPECT_NEAR(scale(), 1, 0.01f);
    EXPECT_NEAR(o.getComponent<Image>()->color.a, 0.5f, 0.01f);
    w.run(0.3);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(scale(), 2);
    EXPECT_EQ(o.getComponent<Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(anim->length(), 0.5f);
}

TEST_F(AnimationTest, LoopingAndPingPongClipsKeepPlaying) {
    ASSERT_TRUE(anim->play("Spin"));
    // Two full turns of the 1 s loop and half of a third leave the angle at 90 * 0.5 = 45.
    w.run(2.5);
    EXPECT_TRUE(anim->isPlaying("Spin"));
    EXPECT_NEAR(o.transform().localEulerAngles().y, 45, 0.5f);
    ASSERT_TRUE(anim->play("Bob"));
    EXPECT_FALSE(anim->isPlaying("Spin")) << "one clip plays at a time";
    // One second takes Bob up to 1 and the next half second brings it back to 0.5; another half
    // second ends the return at 0.
    w.run(1.5);
    EXPECT_NEAR(o.transform().localPosition().y, 0.5f, 0.02f) << "on its way back";
    w.run(0.5);
    EXPECT_NEAR(o.transform().localPosition().y, 0, 0.02f);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, RealTimeModePlaysWhileTheGameIsPaused) {
    w.rt().setTimeScale(0);
    anim->play();
    w.run(1);
    // At time scale 0 the clip counts as playing but never leaves its first key.
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(scale(), 0) << "game time stands still";
    // The mode is switched in mid-play, and the clip goes on from where it stood without a second
    // play().
    anim->updateMode = AnimationUpdateMode::RealTime;
    w.run(0.55);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(scale(), 2);
}

TEST_F(AnimationTest, StateTimeCanBeSetAndSampledLikeAnIntroOnRealTime) {
    anim->play();
    AnimationState* s = anim->state("Pop");
    ASSERT_NE(s, nullptr);
    // Setting the time alone is followed by sample(), which applies the pose with no frame run:
    // 0.125 / 0.5 * 2 = 0.5.
    s->time = 0.125f;
    anim->sample();
    EXPECT_NEAR(scale(), 0.5f, 1e-4f);
    // This overload poses from a given clip and time, here the clip's end.
    anim->sample(*anim->defaultClip, anim->length());
    EXPECT_EQ(scale(), 2);
    EXPECT_EQ(anim->state("Nope"), nullptr);
}

TEST_F(AnimationTest, UnknownClipNameLogsAnErrorAndChangesNothing) {
    anim->play("Spin");
    EXPECT_FALSE(anim->play("Wobble"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Wobble"));
    EXPECT_TRUE(anim->isPlaying("Spin"));
}

TEST_F(AnimationTest, PlayWithoutADefaultClipLogsAnError) {
    auto& bare = w.rt().createObject("Bare").addComponent<Animation>();
    bare.play();
    // The error names the object, since there is no clip to name.
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Bare"));
    EXPECT_FALSE(bare.isPlaying());
    EXPECT_EQ(bare.length(), 0);
}

TEST(AnimationData, PlayAutomaticallyStartsTheDefaultClipFromSceneData) {
    TestWorld w;
    w.rt().resources().addJson("UI/Fade", Json::parse(R"({"kind": "animclip",
        "alpha": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]})"));
    // Score leaves playAutomatically out and starts by itself, so the default is on; Idle turns it
    // off. The number 1 for updateMode reads as RealTime.
    w.loadJson(R"({"objects": [
        {"name": "Score", "components": [{"type": "Text"},
            {"type": "Animation", "defaultClip": "UI/Fade", "clips": ["UI/Fade"], "updateMode": 1}]},
        {"name": "Idle", "components": [{"type": "Animation", "defaultClip": "UI/Fade", "playAutomatically": false}]}
    ]})");
    auto* a = w.get("Score").getComponent<Animation>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isPlaying("Fade"));
    EXPECT_EQ(a->updateMode, AnimationUpdateMode::RealTime);
    EXPECT_FALSE(w.get("Idle").getComponent<Animation>()->isPlaying());
}
