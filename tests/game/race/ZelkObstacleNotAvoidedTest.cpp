// Instant-kill obstacles: a touching vehicle dies at once; the on-foot driver's death there
// ends the run as a fatal hit does.
#include <gtest/gtest.h>

#include "HazardScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/race/ZelkObstacleNotAvoided.hpp"

namespace hazard_scene {

// Counts the "GameOver" messages that reach the run controller's object.
class HazardGameOverProbe : public engine::Behaviour {
public:
    int count = 0;
    // -1 means that no message has arrived yet, so it can't be mistaken for a delay that was sent.
    float lastDelay = -1;
    void GameOver(float delay) {
        ++count;
        lastDelay = delay;
    }
    // Messages are sent by name, so `GameOver` has to be listed here for the probe to receive any.
    static void reflect(engine::TypeBuilder<HazardGameOverProbe>& t) {
        t.method("GameOver", &HazardGameOverProbe::GameOver);
    }
};
ENGINE_REGISTER_COMPONENT(HazardGameOverProbe);

namespace {

using Quorvath::Gen;

class ZelkObstacleNotAvoidedTest : public HazardTest {
protected:
    // Hides the base `load` and adds the probe to the controller's own object, where it gets the
    // same "GameOver" message as the controller. The object exists only after loading, so
    // `gameOvers` must not be called before this.
    void load(std::vector<Json> extra) {
        HazardTest::load(std::move(extra));
        probe_ = &w.get("GameController").addComponent<HazardGameOverProbe>();
    }
    HazardGameOverProbe& gameOvers() { return *probe_; }
    float timeScale() { return w.rt().time().timeScale; }

    // The car's first death (the bail-out), then the 1 s grace, away from every hazard.
    void bailOutAndWaitOutTheGrace() {
        // Calls `Die` directly so that the bail-out needs no hazard. A failed ASSERT in this
        // helper leaves only the helper, and the calling test runs on.
        carOf("Player").Die();
        ASSERT_TRUE(Gen::playerGamePlaySpawned);
        // 1.1 s outlasts the 1 s grace with a small margin; until it ends `allowGameOver` does not
        // let a death finish the run.
        w.run(1.1);
        ASSERT_TRUE(Gen::allowGameOver);
    }

private:
    HazardGameOverProbe* probe_ = nullptr;
};

// Defaults first, then `extra` on top, key by key. The killer sits at the origin unless told
// otherwise, which is also where cars without a position stand, so they touch from the first step.
Json killer(Json extra = Json::object(), Json position = Json::array({0, 0, 0})) {
    Json f = {{"randomRotation", 0}, {"hitEffect", {{"template", "Test/Hit"}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
    return hazard("Killer", "ZelkObstacleNotAvoided", f, position);
}

TEST_F(ZelkObstacleNotAvoidedTest, AChaserDiesAtOnceWithoutASpinOut) {
    Gen::GameMode = 1;
    load({car("Player", "Player", {}, {50, 0, 0}), car("Chaser", "Enemy", {{"health", 10}}), killer()});
    // The fake tracker has to be in place before the step, since the chaser's death is reported
    // during it.
    FakeTracker& t = tracker();
    w.step();
    EXPECT_EQ(w.find("Chaser"), nullptr) << "removed at the end of the contact's frame";
    EXPECT_EQ(t.reports.size(), 1u) << "counted once for missions";
    EXPECT_EQ(gameOvers().count, 0);
    EXPECT_EQ(errors(), 0);
}

// The car starts with health 10. Damage 9.5 leaves 0.5, so the car's own effect joins the
// obstacle's and makes 2; damage 10 leaves 0, so only the obstacle's is seen. The chaser dies in
// either case, as the damage field decides the effect and not the death.
struct EffectCase {
    float damage;
    size_t effects;  // the obstacle's own, plus the car's when its health minus damage stays above 0
};

class KillEffects : public ZelkObstacleNotAvoidedTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(KillEffects, TheCarsOwnHitEffectDependsOnItsHealthAndTheDamageField) {
    const EffectCase c = GetParam();
    load({car("Player", "Player", {}, {50, 0, 0}),
          car("Chaser", "Enemy", {{"health", 10}, {"hitEffect", {{"template", "Test/Car Hit"}}}}),
          killer({{"damage", c.damage}, {"removeOnHit", true}})});
    w.step();
    EXPECT_EQ(effects(), c.effects);
    EXPECT_EQ(w.find("Killer"), nullptr) << "removeOnHit";
}

INSTANTIATE_TEST_SUITE_P(ZelkObstacleNotAvoided, KillEffects,
                         ::testing::Values(EffectCase{1, 2}, EffectCase{9.5f, 2}, EffectCase{10, 1},
                                           EffectCase{50, 1}));

TEST_F(ZelkObstacleNotAvoidedTest, PlayerNotAffectedPassesUntouched) {
    // The flag is spelled `playerAffectedFlag` here but `playerAfectedFlag` on `ZelkObstacle`; the
    // two field names are not interchangeable.
    load({car("Player", "Player", {{"health", 10}}), killer({{"playerAffectedFlag", false}})});
    w.step(10);
    EXPECT_FALSE(Gen::playerGamePlaySpawned);
    EXPECT_FLOAT_EQ(carOf("Player").health, 10);
    EXPECT_EQ(effects(), 0u);
}

TEST_F(ZelkObstacleNotAvoidedTest, ThePlayerCarBailsOutAndTheRunGoesOn) {
    load({car("Player", "Player", {{"health", 10}}), killer()});
    w.step();
    EXPECT_TRUE(Gen::playerGamePlaySpawned);
    // Health 1 now belongs to the driver on foot. The first death only swaps car for driver, so no
    // "GameOver", slow motion or `playerDieFlag` may appear yet.
    EXPECT_FLOAT_EQ(carOf("Player").health, 1);
    EXPECT_EQ(gameOvers().count, 0);
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_FALSE(Gen::playerDieFlag);
}

// The fault: Die alone never sends "GameOver", so a driver killed here lay in the street with
// the run going on for good. Both ways of dying now end the run alike.
struct EndingCase {
    // Also picks the test's suffix in the instantiation below.
    const char* name;
    Json hazard;
};

class DriversDeath : public ZelkObstacleNotAvoidedTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(DriversDeath, EndsTheRunWithGameOverAndSlowMotion) {
    Json h = GetParam().hazard;
    // Parks the hazard 50 units off, because the player starts at the origin and the bail-out must
    // not be caused by the hazard under test.
    h["position"] = {50, 0, 0};
    load({car("Player", "Player", {{"health", 10}}), h});
    w.step();
    bailOutAndWaitOutTheGrace();
    ASSERT_EQ(gameOvers().count, 0);

    // The name is read from the JSON because the two cases use different objects, "Killer" and
    // "Spikes". Moving the hazard instead of the driver leaves the driver's state alone.
    w.get(h["name"].get<std::string>()).transform().setPosition({0, 0, 0});
    w.step();
    EXPECT_TRUE(Gen::playerDieFlag);
    EXPECT_EQ(gameOvers().count, 1);
    EXPECT_FLOAT_EQ(gameOvers().lastDelay, 1.2f);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_TRUE(controller().isGameOver) << "the controller's game-over sequence has begun";

    // The driver still lies inside the hazard, so contacts go on for 20 steps and must not send a
    // second message.
    w.step(20);
    EXPECT_EQ(gameOvers().count, 1) << "the dead driver is not killed again";
    EXPECT_EQ(errors(), 0);
}

// "Spikes" deals 5 against the driver's health of 1, so one contact is fatal. The last argument
// maps the names by hand because gtest allows no spaces in a test name.
INSTANTIATE_TEST_SUITE_P(
    ZelkObstacleNotAvoided, DriversDeath,
    ::testing::Values(EndingCase{"instant kill", killer()},
                      EndingCase{"fatal damage",
                                 hazard("Spikes", "ZelkObstacle", Json{{"damage", 5}, {"randomRotation", 0}})}),
    [](const auto& row) { return std::string(row.param.name) == "instant kill" ? "InstantKill" : "FatalDamage"; });

TEST_F(ZelkObstacleNotAvoidedTest, ADriverWaitingOutTheGraceInsideDiesWhenItEndsAndTheRunEnds) {
    load({car("Player", "Player", {{"health", 10}}), killer()});
    w.step();
    ASSERT_TRUE(Gen::playerGamePlaySpawned);
    // The bail-out happened in the step above, so 0.9 s is still inside the 1 s grace and the
    // further 0.2 s passes its end. The driver never leaves the killer, so death has to come
    // without a new entry into it.
    w.run(0.9);
    EXPECT_EQ(gameOvers().count, 0) << "untouchable during the grace";
    EXPECT_FALSE(Gen::playerDieFlag);
    w.run(0.2);
    EXPECT_TRUE(Gen::playerDieFlag);
    EXPECT_EQ(gameOvers().count, 1);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
}

}  // namespace
}  // namespace hazard_scene
