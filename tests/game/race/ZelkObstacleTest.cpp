// Damaging obstacles: damage at every physics step, the npc switch-off, the filters, hit
// effects, mission reports by exact name, and the "Block" turn-about.
#include <gtest/gtest.h>

#include <cmath>

#include "HazardScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/math/Euler.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/race/ZelkObstacle.hpp"

namespace hazard_scene {
namespace {

using Quorvath::Gen;
using Quorvath::Mission;
using Quorvath::ZelkObstacle;

class ZelkObstacleTest : public HazardTest {
protected:
    // Dereferences the component unchecked, so the path must name a living object that has a
    // `ZelkObstacle`.
    ZelkObstacle& obstacle(const std::string& path = "Obstacle") { return *w.get(path).getComponent<ZelkObstacle>(); }
    // Looks the collider up by its base type, so it works whatever shape the obstacle uses. A
    // disabled collider is how the npc switch-off shows from outside.
    bool colliderOn(const std::string& path = "Obstacle") {
        return w.get(path).getComponent<engine::Collider>()->enabled();
    }
    // Counts lines by exact text and level; a line that merely contains the text is not counted.
    int infoLines(const std::string& text) {
        int n = 0;
        for (const auto& l : w.log().lines()) n += l.level == engine::LogLevel::Info && l.text == text;
        return n;
    }
};

// Only the random yaw is fixed at 0. Everything else keeps the component's defaults, so a test
// that passes no damage relies on the default of 1 per step.
Json fields(Json extra = Json::object()) {
    Json f = {{"randomRotation", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
    return f;
}

// ---- damage ------------------------------------------------------------------------------------

struct TagCase {
    const char* tag;
};

class DefaultObstacle : public ZelkObstacleTest, public ::testing::WithParamInterface<TagCase> {};

// The same result for all four tags shows that an obstacle with default flags filters nobody out.
TEST_P(DefaultObstacle, DamagesAVehicleInsideAtEveryPhysicsStep) {
    const std::string tag = GetParam().tag;
    const std::string name = tag == "Player" ? "Player" : "Other";
    // 0.5 has an exact float form, so repeated subtraction gathers no rounding error: 100 falls to
    // 85 after 30 steps and to 80 after 40.
    load({car(name, tag, {{"health", 100}}), hazard("Obstacle", "ZelkObstacle", fields({{"damage", 0.5}}))});
    w.step(30);
    EXPECT_FLOAT_EQ(carOf(name).health, 100 - 30 * 0.5f);
    w.step(10);
    EXPECT_FLOAT_EQ(carOf(name).health, 100 - 40 * 0.5f) << "no cooldown";
    EXPECT_EQ(errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(ZelkObstacle, DefaultObstacle,
                         ::testing::Values(TagCase{"Player"}, TagCase{"Enemy"}, TagCase{"Humvee"},
                                           TagCase{"Untagged"}));

TEST_F(ZelkObstacleTest, DamageStopsWhenTheVehicleLeaves) {
    load({car("Player", "Player", {{"health", 100}}), hazard("Obstacle", "ZelkObstacle", fields())});
    w.step(5);
    ASSERT_FLOAT_EQ(carOf("Player").health, 95);
    // The obstacle is moved, not the car: damage depends on the overlap lasting, not on which of
    // the two moves away. Health stops at 95, five steps of 1.
    w.get("Obstacle").transform().setPosition({50, 0, 0});
    w.step(10);
    EXPECT_FLOAT_EQ(carOf("Player").health, 95);
}

TEST_F(ZelkObstacleTest, ObjectsWithoutAVehicleAreIgnored) {
    // The crate has the player's tag, a collider and a body, so contact does happen; without a
    // vehicle component it must bring neither effect nor error.
    load({Json{{"name", "Crate"},
               {"tag", "Player"},
               {"components",
                Json::array({Json{{"type", "BoxCollider"}}, Json{{"type", "Rigidbody"}, {"isKinematic", true}}})}},
          hazard("Obstacle", "ZelkObstacle", fields({{"hitEffect", {{"template", "Test/Hit"}}}}))});
    w.step(5);
    EXPECT_EQ(effects(), 0u);
    EXPECT_EQ(errors(), 0);
}

// ---- the npc switch-off ----------------------------------------------------------------------------

TEST_F(ZelkObstacleTest, NpcFlagHurtsThePlayerOnceThenIgnoresEveryoneFor0_8Seconds) {
    // Player and chaser inside from the first step: the chaser's report of that same step
    // comes after the switch-off and hurts nobody either.
    // Apart from each other (no contact between the cars), both inside the obstacle.
    load({car("Player", "Player", {{"health", 10}}, {-0.8, 0, 0}),
          car("Chaser", "Enemy", {{"health", 10}}, {0.8, 0, 0}),
          hazard("Obstacle", "ZelkObstacle", fields({{"npcFlag", true}}))});
    w.step();
    EXPECT_FLOAT_EQ(carOf("Player").health, 9);
    EXPECT_FLOAT_EQ(carOf("Chaser").health, 10);
    EXPECT_FALSE(colliderOn());
    // The pending call is looked up by its name, so renaming `ActivateCollider` would need the
    // same change here.
    EXPECT_TRUE(obstacle().isInvoking("ActivateCollider"));

    w.step(38);  // 0.78 s after the contact
    EXPECT_FLOAT_EQ(carOf("Player").health, 9);
    EXPECT_FLOAT_EQ(carOf("Chaser").health, 10);
    EXPECT_FALSE(colliderOn());

    w.step(3);  // past 0.8 s: the collider is back and the next contact step hurts again
    EXPECT_FLOAT_EQ(carOf("Player").health, 8);
    EXPECT_FALSE(colliderOn()) << "switched off again by the player";
}

TEST_F(ZelkObstacleTest, NpcFlagSwitchOffCountsGameTime) {
    load({car("Player", "Player", {{"health", 10}}), hazard("Obstacle", "ZelkObstacle", fields({{"npcFlag", true}}))});
    w.step();
    ASSERT_FALSE(colliderOn());
    // At scale 0 the 100 steps add no game time; at full speed they would be 2 s, well past the
    // 0.8 s wait.
    w.rt().setTimeScale(0);
    w.step(100);
    EXPECT_FALSE(colliderOn()) << "a paused game keeps it off";
    w.rt().setTimeScale(1);
    // 42 steps are 0.84 s, enough for the wait and one more contact but not for a second wait.
    // Health therefore goes 10, 9, 8 and no further.
    w.step(42);
    EXPECT_FLOAT_EQ(carOf("Player").health, 8);
}

TEST_F(ZelkObstacleTest, NpcFlagIgnoresChasersUntilThePlayerTouches) {
    load({car("Chaser", "Enemy", {{"health", 10}}), hazard("Obstacle", "ZelkObstacle", fields({{"npcFlag", true}}))});
    w.step(5);
    // Five steps at 1 damage each take 10 to 5. The obstacle stays on throughout, because a
    // chaser's contact does not start the switch-off.
    EXPECT_FLOAT_EQ(carOf("Chaser").health, 5) << "only the player switches it off";
    EXPECT_TRUE(colliderOn());
}

// ---- filters -------------------------------------------------------------------------------------

TEST_F(ZelkObstacleTest, PlayerNotAffectedPassesUntouched) {
    // The obstacle is set up so that each later action would be visible: missions mode and the
    // name "Tree" for a report, the "Block" tag for a turn, `npcFlag` for the switch-off and a
    // template for the effect. The player filter has to come before all of them.
    Gen::GameMode = 1;
    load({car("Player", "Player", {{"health", 10}}, {0, 0, 0}),
          hazard("Tree", "ZelkObstacle",
                 fields({{"playerAfectedFlag", false}, {"npcFlag", true}, {"hitEffect", {{"template", "Test/Hit"}}}}),
                 {0, 0, 0}, "Block")});
    FakeTracker& t = tracker();
    const float yaw = w.get("Player").transform().eulerAngles().y;
    w.step(10);
    EXPECT_FLOAT_EQ(carOf("Player").health, 10);
    EXPECT_TRUE(colliderOn("Tree"));
    EXPECT_TRUE(t.reports.empty());
    EXPECT_FLOAT_EQ(w.get("Player").transform().eulerAngles().y, yaw);
    EXPECT_EQ(effects(), 0u);
}

// `hurt` is the expected outcome while `enemyAfectedFlag` is off.
struct EnemyFilterCase {
    const char* tag;
    bool hurt;
};

class EnemyFilter : public ZelkObstacleTest, public ::testing::WithParamInterface<EnemyFilterCase> {};

TEST_P(EnemyFilter, EnemyNotAffectedLetsChasersPassButHurtsOtherTags) {
    const EnemyFilterCase c = GetParam();
    const std::string name = std::string(c.tag) == "Player" ? "Player" : "Other";
    load({car(name, c.tag, {{"health", 10}}),
          hazard("Obstacle", "ZelkObstacle", fields({{"enemyAfectedFlag", false}}))});
    w.step(3);
    // Three contact steps take 10 to 7 for a tag that is not filtered.
    EXPECT_FLOAT_EQ(carOf(name).health, c.hurt ? 7 : 10);
}

// The flag covers "Enemy" and "Humvee" but not "Police", which is still hurt. A new chaser tag
// would need its own row here.
INSTANTIATE_TEST_SUITE_P(ZelkObstacle, EnemyFilter,
                         ::testing::Values(EnemyFilterCase{"Enemy", false}, EnemyFilterCase{"Humvee", false},
                                           EnemyFilterCase{"Player", true}, EnemyFilterCase{"Police", true}));

// ---- hit effects --------------------------------------------------------------------------------------

struct HitEffectCase {
    // Health before the contact. The obstacle's default damage of 1 comes off first, and the
    // effect test then compares what is left with the damage once more.
    float healthBefore;
    bool prevent;
    // Counts effects of the car only, as this obstacle has no `hitEffect` of its own.
    size_t carEffects;
};

class CarHitEffect : public ZelkObstacleTest, public ::testing::WithParamInterface<HitEffectCase> {};

TEST_P(CarHitEffect, ShowsOnlyWhenTheRemainingHealthExceedsTheDamage) {
    const HitEffectCase c = GetParam();
    load({car("Other", "Enemy", {{"health", c.healthBefore}, {"hitEffect", {{"template", "Test/Car Hit"}}}}),
          hazard("Obstacle", "ZelkObstacle", fields({{"preventCarHitEffectFlag", c.prevent}}), {0, 0, 0})});
    // Chasers die on their own schedule; one contact step is enough here.
    w.get("Obstacle").getComponent<ZelkObstacle>()->removeOnHit = true;
    w.step();
    EXPECT_EQ(effects(), c.carEffects);
    if (c.carEffects > 0) {
        // The name shows that the copy came from the car's template.
        EXPECT_EQ(w.rt().findWithTag(kEffectTag)->name(), "Car Hit(Clone)");
    }
}

// 2.5 - 1 leaves 1.5, and 1.5 - 1 > 0: shown. 2 - 1 leaves 1, and 1 - 1 = 0: not shown.
INSTANTIATE_TEST_SUITE_P(ZelkObstacle, CarHitEffect,
                         ::testing::Values(HitEffectCase{2.5f, false, 1}, HitEffectCase{2.0f, false, 0},
                                           HitEffectCase{2.5f, true, 0}));

TEST_F(ZelkObstacleTest, ObstacleHitEffectAtItselfOrAtTheTouchingObject) {
    for (bool otherHitPos : {false, true}) {
        SCOPED_TRACE(otherHitPos);
        // Each round gets a fresh world, so effects from the first value can't be counted in the
        // second. As this bypasses the fixture's world, the templates have to be added by hand.
        testing_support::TestWorld world{1, 0.02f};
        addTemplates(world.rt().resources());
        world.loadJson(scene(
            {car("Other", "Enemy", {{"health", 10}}, {0.5, 0, 0}),
             hazard("Obstacle", "ZelkObstacle",
                    fields({{"otherHitPos", otherHitPos}, {"hitEffect", {{"template", "Test/Hit"}}}}), {0, 0, 0})}));
        // A yaw of 90 together with the offset of 0.5 makes the car's pose differ from the
        // obstacle's in both position and rotation, so each is checked on its own.
        world.get("Other").transform().setEulerAngles({0, 90, 0});
        world.step();
        engine::SceneObject* hit = world.rt().findWithTag(kEffectTag);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "Hit(Clone)");
        const engine::Vec3 expected = otherHitPos ? engine::Vec3{0.5f, 0, 0} : engine::Vec3{0, 0, 0};
        EXPECT_NEAR(hit->transform().position().x, expected.x, 1e-4);
        EXPECT_NEAR(hit->transform().eulerAngles().y, otherHitPos ? 90 : 0, 1e-3);
        // The first step made one copy and these two make one each, giving 3. The obstacle is not
        // removed on a hit, so the contact goes on.
        world.step(2);
        EXPECT_EQ(world.rt().findAllWithTag(kEffectTag).size(), 3u) << "one copy per damaging step";
    }
}

TEST_F(ZelkObstacleTest, RemoveOnHitGoesAtTheEndOfTheFirstDamagingStep) {
    load({car("Other", "Enemy", {{"health", 10}}),
          hazard("Obstacle", "ZelkObstacle", fields({{"removeOnHit", true}, {"damage", 2}}))});
    // Damage and removal belong to the same step: the hit still counts, taking 10 to 8, and the
    // obstacle is gone by the time the step ends.
    w.step();
    EXPECT_EQ(w.find("Obstacle"), nullptr);
    EXPECT_FLOAT_EQ(carOf("Other").health, 8);
    w.step(5);
    EXPECT_FLOAT_EQ(carOf("Other").health, 8);
}

// ---- mission reports ----------------------------------------------------------------------------------

struct ReportCase {
    int gameMode;
    const char* obstacleName;
    const char* carTag;
    bool reported;
    // Compared only when `reported` is true; the other rows leave it value-initialised.
    Mission::MissionType type;
};

class MissionReport : public ZelkObstacleTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(MissionReport, TreesAndStreetLightsCountOnlyInMissionsModeForAnExactName) {
    const ReportCase c = GetParam();
    Gen::GameMode = c.gameMode;
    const std::string carName = std::string(c.carTag) == "Player" ? "Player" : "Other";
    // `removeOnHit` limits the contact to one damaging step, so three steps still give a single
    // report.
    load({car(carName, c.carTag, {{"health", 100}}),
          hazard(c.obstacleName, "ZelkObstacle", fields({{"removeOnHit", true}}))});
    // Fetched after loading and before stepping, so that the first contact already finds a
    // tracker.
    FakeTracker& t = tracker();
    w.step(3);
    if (c.reported) {
        ASSERT_EQ(t.reports.size(), 1u) << "removed after its first hit: one report";
        EXPECT_EQ(t.reports[0].first, c.type);
        EXPECT_EQ(t.reports[0].second, 1);
    } else {
        EXPECT_TRUE(t.reports.empty());
    }
}

// "Tree (1)", "Tree(Clone)" and "tree" fail because the name must match in full and in case, so a
// numbered or cloned copy earns nothing. The "Enemy" row has the right name and mode and shows
// that only the player's contact counts.
INSTANTIATE_TEST_SUITE_P(
    ZelkObstacle, MissionReport,
    ::testing::Values(ReportCase{1, "Tree", "Player", true, Mission::MissionType::DestroyTrees},
                      ReportCase{1, "StreetLight", "Player", true, Mission::MissionType::DestroyStreetLight},
                      ReportCase{0, "Tree", "Player", false, {}}, ReportCase{0, "StreetLight", "Player", false, {}},
                      ReportCase{1, "Tree (1)", "Player", false, {}}, ReportCase{1, "Tree(Clone)", "Player", false, {}},
                      ReportCase{1, "tree", "Player", false, {}}, ReportCase{1, "Tree", "Enemy", false, {}}));

// The counterpart of the removed tree above: with no `removeOnHit` each of the four steps sends
// its own report, so a tree that should count once has to be removed on its hit.
TEST_F(ZelkObstacleTest, ATreeThatStaysReportsAtEveryContactStep) {
    Gen::GameMode = 1;
    load({car("Player", "Player", {{"health", 100}}), hazard("Tree", "ZelkObstacle", fields())});
    FakeTracker& t = tracker();
    w.step(4);
    EXPECT_EQ(t.reports.size(), 4u);
}

TEST_F(ZelkObstacleTest, AMissingTrackerSkipsTheReportWithAWarning) {
    Gen::GameMode = 1;
    // No tracker is set up here on purpose. The damage is still dealt, 100 to 99, and the missing
    // tracker leaves a warning, not an error.
    load({car("Player", "Player", {{"health", 100}}), hazard("Tree", "ZelkObstacle", fields({{"removeOnHit", true}}))});
    w.step();
    EXPECT_FLOAT_EQ(carOf("Player").health, 99);
    EXPECT_TRUE(w.log().contains("GamePlayMissionsDetector missing"));
    EXPECT_EQ(errors(), 0);
}

// ---- the "Block" turn-about -------------------------------------------------------------------------------

class BlockTurn : public ZelkObstacleTest, public ::testing::WithParamInterface<float> {};

TEST_P(BlockTurn, ABlockTurnsThePlayersYawBy180AtEveryContactStep) {
    const float yaw = GetParam();
    load({car("Player", "Player", {{"health", 100}}), hazard("Barrier", "ZelkObstacle", fields(), {0, 0, 0}, "Block")});
    // The yaw is set before the first step, since the first contact already turns the car.
    w.get("Player").transform().setEulerAngles({0, yaw, 0});
    w.step();
    const engine::Vec3 e = w.get("Player").transform().eulerAngles();
    // Adding 720 keeps the value positive before `fmod`. With a start of 200 the car ends at 20:
    // 20 - 200 + 720 is 540, and 540 mod 360 is 180.
    EXPECT_NEAR(std::fmod(e.y - yaw + 720.0f, 360.0f), 180, 1e-3);
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0, 1e-3);
    EXPECT_EQ(infoLines("ROTATE PLAYER NOW"), 1);
    w.step();
    // A second contact step adds another 180, so the car faces its first direction again. There is
    // no cooldown between turns.
    EXPECT_NEAR(std::fmod(w.get("Player").transform().eulerAngles().y - yaw + 720.0f, 360.0f), 0, 1e-3) << "and back";
}

INSTANTIATE_TEST_SUITE_P(ZelkObstacle, BlockTurn, ::testing::Values(0.0f, 37.5f, 200.0f, 359.0f));

TEST_F(ZelkObstacleTest, ABlockDoesNotTurnChasers) {
    load({car("Other", "Enemy", {{"health", 100}}), hazard("Barrier", "ZelkObstacle", fields(), {0, 0, 0}, "Block")});
    w.get("Other").transform().setEulerAngles({0, 30, 0});
    w.step();
    EXPECT_NEAR(w.get("Other").transform().eulerAngles().y, 30, 1e-3);
    // The chaser keeps its yaw but still loses 1 health, so the tag adds the turn for the player
    // without replacing the damage.
    EXPECT_FLOAT_EQ(carOf("Other").health, 99);
}

// Removal waits for the end of the frame, so the rest of the contact handling, including the turn,
// still runs for an obstacle that is about to go.
TEST_F(ZelkObstacleTest, ABlockThatRemovesItselfStillTurnsThePlayer) {
    load({car("Player", "Player", {{"health", 100}}),
          hazard("Barrier", "ZelkObstacle", fields({{"removeOnHit", true}}), {0, 0, 0}, "Block")});
    w.step();
    EXPECT_EQ(w.find("Barrier"), nullptr);
    EXPECT_NEAR(w.get("Player").transform().eulerAngles().y, 180, 1e-3);
}

// ---- start and colours ----------------------------------------------------------------------------------

struct YawCase {
    const char* type;
    // Largest yaw in degrees to either side of the starting direction; 0 must leave the yaw as it
    // was.
    float bound;
};

// Built directly on `HazardTest` because the same start behaviour is checked for three component
// types, not just `ZelkObstacle`.
class RandomYaw : public HazardTest, public ::testing::WithParamInterface<YawCase> {};

TEST_P(RandomYaw, TurnsAboutTheVerticalWithinTheBoundAndKeepsPitchAndRoll) {
    const YawCase c = GetParam();
    std::vector<Json> objects;
    // The objects stand 10 units apart so that none overlaps its neighbour. Their pitch of 10
    // would be lost if the start code rewrote the whole rotation instead of only the yaw.
    for (int i = 0; i < 20; ++i)
        objects.push_back(Json{{"name", "H" + std::to_string(i)},
                               {"position", {i * 10, 0, 50}},
                               {"rotation", {10, 0, 0}},
                               {"components", Json::array({Json{{"type", c.type}, {"randomRotation", c.bound}}})}});
    load(objects);
    w.step();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20; ++i) {
        const engine::Vec3 e = w.get("H" + std::to_string(i)).transform().eulerAngles();
        EXPECT_NEAR(e.x, 10, 1e-3);
        EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0, 1e-3);
        // Brings the angle into the range around zero so that it can be compared with the bound. A
        // yaw of 350 becomes 530, then 170, then -10.
        const float yaw = std::fmod(e.y + 180.0f, 360.0f) - 180.0f;
        EXPECT_LE(std::fabs(yaw), c.bound + 1e-3f);
        lo = std::min(lo, yaw);
        hi = std::max(hi, yaw);
    }
    // Asks for at least one turn to each side, which a range from 0 to the bound would fail. With
    // an even spread, all 20 falling on one side has a chance of about 2 in a million. For a bound
    // of 0 both limits stay near 0, so the check is skipped.
    if (c.bound > 0) {
        EXPECT_LT(lo, 0);
        EXPECT_GT(hi, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Hazards, RandomYaw,
                         ::testing::Values(YawCase{"ZelkObstacle", 30}, YawCase{"ZelkObstacleNotAvoided", 30},
                                           YawCase{"ZelkItem", 30}, YawCase{"ZelkObstacle", 0}));

TEST_F(ZelkObstacleTest, ResetColorTurnsTheEmissionOpaqueBlack) {
    // The emission starts as neither black nor white, so the shared colour can't be confused with
    // the reset value or with the white set further down.
    w.rt().resources().addJson("Test/Glow",
                               Json::parse(R"({"kind": "material", "colors": {"_EmissionColor": [1, 0.5, 0, 1]}})"));
    // Takes the component type so that both obstacle kinds run through the same check; both lamps
    // use the one shared material.
    auto lamp = [](const std::string& name, const std::string& type) {
        return Json{{"name", name},
                    {"components", Json::array({Json{{"type", "MeshRenderer"}, {"sharedMaterials", {"Test/Glow"}}},
                                                Json{{"type", type}}})}};
    };
    load({lamp("Lamp A", "ZelkObstacle"), lamp("Lamp B", "ZelkObstacleNotAvoided")});
    for (const char* name : {"Lamp A", "Lamp B"}) {
        SCOPED_TRACE(name);
        auto& renderer = *w.get(name).getComponent<engine::MeshRenderer>();
        // Sets the renderer's own copy to white first. Black afterwards can then only come from
        // `ResetColor`, and the shared material has to keep its colour through both changes.
        renderer.material()->setColor("_EmissionColor", {1, 1, 1, 1});
        // Sent by name, so this also checks that `ResetColor` is open to messages on both types.
        ASSERT_TRUE(w.rt().sendMessage(w.get(name), "ResetColor"));
        EXPECT_EQ(renderer.material()->getColor("_EmissionColor"), (engine::Color{0, 0, 0, 1}));
        EXPECT_EQ(renderer.sharedMaterial()->getColor("_EmissionColor"), (engine::Color{1, 0.5f, 0, 1}))
            << "own copy only";
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(ZelkObstacleTest, ResetColorWithoutARendererIsAnErrorLine) {
    load({Json{{"name", "Bare"}, {"components", Json::array({Json{{"type", "ZelkObstacle"}}})}}});
    w.step();
    // The send returns true because the method exists and was called. The missing renderer shows
    // only in the log, as exactly one error line.
    EXPECT_TRUE(w.rt().sendMessage(w.get("Bare"), "ResetColor"));
    EXPECT_EQ(errors(), 1);
}

}  // namespace
}  // namespace hazard_scene
