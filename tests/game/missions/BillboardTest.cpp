// Level billboards from the game's template: the fill (stars, lock, theme art), the star
// jumps, the elastic pop-in, the lock wobble and its settling, taps, and the stand-alone lock
// effect.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "LevelSelectScene.hpp"
#include "MissionsScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/object/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/LockAnimationEffect.hpp"

using Quorvath::BillboardManager;
using Quorvath::Gen;
using testing_support::TestWorld;

namespace {

// Each test gets a fresh world. The helpers reach into the loaded scene, so load() or
// level_select::load must run before them.
struct Billboard : ::testing::Test {
    TestWorld w;

    // Levels 0 and 1 opened, level 0 with missions 0 and 2 done.
    void load() {
        level_select::openLevels(w, 2);
        // The store is filled before the scene loads, because the billboards pick their stars
        // while they are being set up.
        w.rt().store().setInt("Mission_0_0", 1);
        w.rt().store().setInt("Mission_0_2", 1);
        level_select::load(w);
        w.step(1);
    }
    BillboardManager& at(int level) { return level_select::billboard(w, level); }
    // Path of the star's current sprite, or an empty string when it has none, so that a missing
    // sprite fails a comparison instead of crashing.
    static std::string sprite(const engine::Ref<engine::SceneObject>& star) {
        auto s = star->getComponent<engine::SpriteRenderer>()->sprite;
        return s ? s->resourcePath : "";
    }
    // How far a star stands above its own resting place, so 0 means landed wherever the template
    // put it.
    static float height(BillboardManager& b, int star) {
        return b.stars[static_cast<size_t>(star)]->transform().localPosition().y -
               b.initialStarPositions[static_cast<size_t>(star)].y;
    }
};

}  // namespace

TEST_F(Billboard, OpenedLevelsShowTheirStarsAndClosedOnesTheLock) {
    load();
    BillboardManager& done = at(0);
    EXPECT_FALSE(done.lockIcon->activeSelf());
    for (auto& s : done.stars) EXPECT_TRUE(s->activeSelf());
    // Stars by count: the first n are earned, whichever missions they were.
    EXPECT_EQ(sprite(done.stars[0]), "Missions/Gold Star");
    EXPECT_EQ(sprite(done.stars[1]), "Missions/Gold Star");
    EXPECT_EQ(sprite(done.stars[2]), "Missions/Empty Star");
    // Level 1 is open with nothing done: no lock, and three empty stars instead of hidden ones.
    BillboardManager& fresh = at(1);
    EXPECT_FALSE(fresh.lockIcon->activeSelf());
    for (auto& s : fresh.stars) EXPECT_EQ(sprite(s), "Missions/Empty Star");
    BillboardManager& closed = at(2);
    EXPECT_TRUE(closed.lockIcon->activeSelf());
    for (auto& s : closed.stars) EXPECT_FALSE(s->activeSelf());
    EXPECT_TRUE(at(120).lockIcon->activeSelf()) << "the placeholder waits closed until level 119 opens it";
}

// The theme is set before load() because a new billboard reads it when it is filled. The three art
// variants are the billboard's first three children, in theme order, and exactly one is active at
// a time.
TEST_F(Billboard, NewBillboardsShowTheMenuThemeAndAThemeChangeSwapsTheArtWithAPopIn) {
    Gen::theme = 1;
    load();
    BillboardManager& b = at(5);
    auto artShown = [&](int i) { return b.object().child(i)->activeSelf(); };
    EXPECT_FALSE(artShown(0));
    EXPECT_TRUE(artShown(1));
    EXPECT_FALSE(artShown(2));
    b.ActivateMyNeededThemeObj(2);
    EXPECT_FALSE(artShown(0));
    EXPECT_FALSE(artShown(1));
    EXPECT_TRUE(artShown(2));
    w.step(1);
    EXPECT_LT(b.transform().localScale().x, b.targetScale.x) << "popping in";
    // The pop-in lasts one second, so 1.1 s is past its end and the scale must equal the target
    // exactly, not just nearly.
    w.run(1.1);
    EXPECT_EQ(b.transform().localScale(), b.targetScale);
}

// The counts assume 60 frames a second: 30, 41, 45 and 61 frames give 0.5, 0.68, 0.75 and 1.02 s.
// A jump lasts one second and peaks at 0.2, and the next star starts before the previous one
// lands. Level 7 is closed here, so the motion does not depend on its stars being shown.
TEST_F(Billboard, StarsJumpOneAfterAnotherUntilTheBillboardLeavesTheTrigger) {
    load();
    BillboardManager& b = at(7);
    b.PlayStarAnimation();
    w.step(30);  // 0.5 s: star 0 at the top of its half sine
    EXPECT_NEAR(height(b, 0), 0.2f, 0.002f);
    EXPECT_FLOAT_EQ(height(b, 1), 0.0f);
    w.step(11);  // 0.68 s: star 1 has not started
    EXPECT_FLOAT_EQ(height(b, 1), 0.0f);
    w.step(4);  // 0.75 s: it has
    EXPECT_GT(height(b, 1), 0.0f);
    w.step(16);  // 1.02 s: star 0 has landed
    EXPECT_FLOAT_EQ(height(b, 0), 0.0f);
    EXPECT_GT(height(b, 1), 0.0f);
    w.run(1.5);  // the sequence goes round again
    EXPECT_TRUE(b.starAnimationRunning());
    b.StopStarAnimation();
    EXPECT_FALSE(b.starAnimationRunning());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(height(b, i), 0.0f) << "every star back at rest at once";
    // Long enough for any jump that was under way at the stop to run out. One that was still
    // writing positions would lift its star again here.
    w.run(1.2);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(height(b, i), 0.0f) << "jumps in the air land and stay";
}

TEST_F(Billboard, ThePopInOvershootsElasticallyAndEndsOnTheFullScale) {
    struct Case {
        float t, value;
    };
    // The values fit the usual elastic ease-out, 1 + 2^(-10t) * sin((10t - 0.75) * 2pi / 3). At
    // 0.15 the sine is 1 and the factor 0.354, giving 1.354; at 0.3 the sine is -1 and the factor
    // 0.125, giving 0.875. The ends are exactly 0 and 1.
    for (const Case k :
         {Case{0, 0}, Case{0.1f, 1.25f}, Case{0.15f, 1.354f}, Case{0.3f, 0.875f}, Case{0.5f, 1.016f}, Case{1, 1}})
        EXPECT_NEAR(BillboardManager::EaseOutElastic(k.t), k.value, 1e-3) << k.t;
    load();
    BillboardManager& b = at(3);
    const engine::Vec3 full = b.targetScale;
    auto& box = *b.object().getComponent<engine::BoxCollider>();
    // Size before the animation, in the billboard's local units. The box is resized against the
    // scale while the pop-in runs, so this is needed to check that it comes back.
    const engine::Vec3 laidOut = box.size;
    b.PlayBounceAnimation();
    EXPECT_GT(b.transform().localScale().x, 0.0f) << "never flat, so its collider stays in the world";
    w.step(9);  // 0.15 s
    EXPECT_NEAR(b.transform().localScale().x, full.x * 1.354f, 0.01f);
    // Local size times scale must stay constant: at 1.354 times the full scale the local box has
    // to shrink by the same factor.
    EXPECT_NEAR(box.size.get().x * b.transform().localScale().x, laidOut.x * full.x, 1e-3)
        << "the box keeps its size in the world";
    w.step(9);  // 0.3 s
    EXPECT_NEAR(b.transform().localScale().x, full.x * 0.875f, 0.01f);
    w.run(0.75);
    EXPECT_EQ(b.transform().localScale(), full);
    EXPECT_EQ(box.size.get(), laidOut);
    for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

// The billboard itself is built, but an inactive parent keeps it from being active in the scene.
// The animation must then leave the scale at its full value, not at the small one it would start
// from, and warn exactly once.
TEST_F(Billboard, APopInOnAHiddenBillboardIsSkippedWithAWarning) {
    level_select::load(w, false);
    w.get("Missions Selection").setActive(true);  // built, but its parent stays hidden
    w.step(1);
    BillboardManager& b = at(3);
    b.PlayBounceAnimation();
    EXPECT_EQ(missions_scene::linesOf(w.log(), engine::LogLevel::Warning, BillboardManager::kInactiveWarning), 1);
    EXPECT_EQ(b.transform().localScale(), b.targetScale);
}

// The lock moves on a circle of radius 0.1 around its rest position and rocks by up to 10 degrees.
// The phase is 10 times the world time, not the time since the shake began, so the expected values
// are computed from the runtime clock after each frame.
TEST_F(Billboard, TheLockCirclesAndRocksWhileShakingAndSettlesAfterwards) {
    load();
    BillboardManager& b = at(9);
    engine::Transform& lock = b.lockIcon->transform();
    const engine::Vec3 rest = b.originalLockPosition;
    b.StartLockShake();
    for (int i = 0; i < 7; ++i) {
        w.step(1);
        const float t = static_cast<float>(w.rt().time().time);
        EXPECT_NEAR(lock.localPosition().x, rest.x + 0.1f * std::sin(10 * t), 1e-4);
        EXPECT_NEAR(lock.localPosition().y, rest.y + 0.1f * std::cos(10 * t), 1e-4);
        EXPECT_NEAR(lock.localPosition().z, rest.z, 1e-6);
        // Removing the rest rotation first leaves only the turn that the shake added, whatever way
        // the template tilts the lock.
        const float rock = glm::degrees(glm::roll(glm::inverse(b.originalLockRotation) * lock.localRotation()));
        EXPECT_NEAR(rock, 10 * std::sin(10 * t), 1e-2);
    }
    // Stopping does not snap the lock back: it only starts the settling, which needs further
    // frames and ends by itself once the lock is close enough.
    b.StopLockShake();
    EXPECT_TRUE(b.isResetting);
    w.run(3);
    EXPECT_FALSE(b.isShaking);
    EXPECT_FALSE(b.isResetting) << "at rest within 0.01 and 1 degree";
    EXPECT_LT(glm::length(lock.localPosition() - rest), 0.01f);
    // Entering again while settling shakes at once.
    b.StopLockShake();
    b.StartLockShake();
    EXPECT_TRUE(b.isShaking);
    EXPECT_FALSE(b.isResetting);
}

// A release counts only while the pointer is still over the billboard. Mission index 4 is a marker
// that differs from both levels used, so the change to 1 proves that the tap set it.
TEST_F(Billboard, ATapOpensThePopupForItsLevelOnlyWhenReleasedOverIt) {
    load();
    Gen::missionIndex = 4;
    BillboardManager& b = at(1);
    b.pointerEnter();
    b.pointerUpAsButton();
    EXPECT_EQ(Gen::missionIndex, 1);
    EXPECT_TRUE(level_select::popup().isMenuVisible);
    EXPECT_EQ(level_select::popup().shownLevel(), 1);
    EXPECT_EQ(Gen::theme, 0) << "a tap changes no theme";
    // A press that began here and ended over a neighbour: the flag left with the pointer.
    level_select::popup().HideMenu();
    // Lets the popup finish hiding before the second tap is tried.
    w.run(1.5);
    BillboardManager& other = at(0);
    other.pointerEnter();
    other.pointerExit();
    at(1).pointerEnter();
    // Had this release counted, the popup would be visible and the index would be 0.
    other.pointerUpAsButton();
    EXPECT_FALSE(level_select::popup().isMenuVisible);
    EXPECT_EQ(Gen::missionIndex, 1);
}

TEST(LockAnimationEffectTest, WobblesFromTheStartAndSettlesWhenStopped) {
    TestWorld w;
    w.loadJson(missions_scene::sceneWith(engine::Json::array(
        {{{"name", "Lock"}, {"position", {1, 2, 3}}},
         {{"name", "Effect"},
          {"components", engine::Json::array({{{"type", "LockAnimationEffect"}, {"lockIcon", "Lock"}}})}}})));
    // Nothing calls a start method here: the effect begins shaking by itself within the first two
    // frames, around the position (1, 2, 3) that the scene gave the lock.
    w.step(2);
    auto& effect = *w.get("Effect").getComponent<Quorvath::LockAnimationEffect>();
    engine::Transform& lock = w.get("Lock").transform();
    EXPECT_TRUE(effect.isShaking);
    const float t = static_cast<float>(w.rt().time().time);
    EXPECT_NEAR(lock.localPosition().x, 1 + 0.1f * std::sin(10 * t), 1e-4);
    EXPECT_NEAR(lock.localPosition().y, 2 + 0.1f * std::cos(10 * t), 1e-4);
    effect.StopShake();
    w.run(3);
    EXPECT_FALSE(effect.isResetting);
    EXPECT_LT(glm::length(lock.localPosition() - engine::Vec3{1, 2, 3}), 0.01f);
}

TEST(LockAnimationEffectTest, WithoutALockItSaysSoAndStaysIdle) {
    TestWorld w;
    w.loadJson(missions_scene::sceneWith(engine::Json::array(
        {{{"name", "Effect"}, {"components", engine::Json::array({{{"type", "LockAnimationEffect"}}})}}})));
    // Several frames with exactly one error show that the message is not repeated on each update.
    w.step(3);
    EXPECT_EQ(missions_scene::linesOf(w.log(), engine::LogLevel::Error, Quorvath::LockAnimationEffect::kMissingLock),
              1);
}
