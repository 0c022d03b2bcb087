// The on-foot driver's death ends the run: "GameOver" 1.2 to the run controller, slow motion,
// the driver falls back, and the police slow to a walk.
#include <gtest/gtest.h>

#include "ZelkCarHealthScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/math/Angles.hpp"
#include "engine/physics/BoxCollider.hpp"

using engine::Json;
using engine::Vec3;
using health_scene::actor;
using health_scene::HealthWorld;
using Quorvath::Gen;
using Quorvath::ZelkCar;

namespace {

struct ZelkCarBailOutFinalDeathTest : health_scene::HealthTest {
    // Bails out and waits out the grace: the next damaging hit is the final death.
    static void bailOutAndWait(HealthWorld& h) {
        h.bailOut();
        // The grace lasts 1 s of game time; the extra 0.05 s carries the run clearly past its end.
        h.w.run(1.05);
        // ASSERT_TRUE needs a function returning void, and on failure it returns from this helper
        // only.
        ASSERT_TRUE(Gen::allowGameOver);
    }
};

// Equal ends leave the range no spread, so the angle cannot differ between actors or runs.
Json still() { return Json{{"chaseAngleRange", {180, 180}}}; }

Json player() { return actor("Player", still(), Json::array({0, 0, 0}), "Player"); }

Json police(const std::string& name, float z, const std::string& tag = "Enemy") {
    return actor(name, still(), Json::array({0, 0, z}), tag);
}

std::vector<Json> playerAndPolice(int count) {
    std::vector<Json> objects = {player()};
    // Indices 0, 3, 6 and 9 become Humvees and the rest are tagged Enemy, so twelve actors cover
    // both tags. They stand 3 apart, from z = 10 to z = 43.
    for (int i = 0; i < count; ++i)
        objects.push_back(police("Police " + std::to_string(i), 10.0f + 3 * i, i % 3 ? "Enemy" : "Humvee"));
    return objects;
}

}  // namespace

TEST_F(ZelkCarBailOutFinalDeathTest, TheFinalDeathSendsGameOverSlowsTimeAndThePolice) {
    Gen::playerCarSpeed = 12;
    HealthWorld h(playerAndPolice(12), "Player");
    // Away from the origin and turned by 30 degrees, so an effect left at the origin or a turn
    // measured from zero would fail the checks below.
    h.w.get("Player").transform().setPosition({1, 0, 4});
    h.w.get("Player").transform().setEulerAngles({0, 30, 0});
    bailOutAndWait(h);
    // Read after the grace because the driver keeps moving during it; the effect and the turn are
    // measured from where he stands when hit.
    const Vec3 at = h.w.get("Player").transform().position();
    const float yaw = h.w.get("Player").transform().eulerAngles().y;

    // The driver has exactly 1 health after bailing out, so 1 damage is just enough to kill him.
    h.hurtPlayer(1);
    ZelkCar& driver = *h.car("Player");
    ASSERT_EQ(h.spy->delays.size(), 1u);
    EXPECT_FLOAT_EQ(h.spy->delays[0], 1.2f);
    EXPECT_FLOAT_EQ(h.w.rt().time().timeScale, 0.5f);
    EXPECT_TRUE(Gen::playerDieFlag);
    EXPECT_FLOAT_EQ(driver.speed, 0);
    EXPECT_FALSE(driver.deathEffect);
    EXPECT_FALSE(h.w.get("Player").getComponent<engine::BoxCollider>()->enabled());
    // deltaAngle compares directions and not raw numbers: 210 and -150 degrees are the same
    // heading and give a difference of 0.
    EXPECT_NEAR(engine::deltaAngle(yaw + 180, h.w.get("Player").transform().eulerAngles().y), 0, 1e-3f)
        << "turned about";
    EXPECT_EQ(h.characterOf("Player")->getComponent<engine::Animator>()->currentStateName(), "Flying Back Death");
    EXPECT_TRUE(h.exists("Player")) << "the driver stays where he fell";

    engine::SceneObject* effect = h.w.rt().findByName("Player Death Effect(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(glm::distance(effect->transform().position(), at + Vec3(0, 0.5f, 0)), 0, 1e-4f);

    // Which police became cops is left to the draw, so they are counted; without at least one, the
    // crouching check would never have run.
    int cops = 0;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "Police " + std::to_string(i);
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(h.car(name)->speed, 1) << "police, Humvees, dogs and cops all walk";
        engine::SceneObject* character = h.characterOf(name);
        const std::string state = character->getComponent<engine::Animator>()->currentStateName();
        if (character->name() == "Level 1 Police Cop(Clone)") {
            ++cops;
            EXPECT_EQ(state, "Crouched Walking");
        } else {
            EXPECT_EQ(state, "Run") << "dogs keep running";
        }
    }
    EXPECT_GE(cops, 1);
    EXPECT_EQ(h.errors(), 0);
}

TEST_F(ZelkCarBailOutFinalDeathTest, TheGameOverScreenComesAfterOnePointTwoSecondsOfRealTime) {
    HealthWorld h({player()}, "Player");
    bailOutAndWait(h);
    EXPECT_FALSE(h.w.get("Game Over Canvas").activeSelf());
    h.hurtPlayer(1);
    // At half speed 1.15 real seconds are 0.575 s of game time. A delay of 1.2 s counted in game
    // time would take 2.4 real seconds, so the screen showing after 1.25 s in all proves the real
    // clock.
    h.w.run(1.15);
    EXPECT_FALSE(h.w.get("Game Over Canvas").activeSelf()) << "real time, not the halved game time";
    h.w.run(0.1);
    EXPECT_TRUE(h.w.get("Game Over Canvas").activeSelf());
    EXPECT_EQ(h.errors(), 0);
}

TEST_F(ZelkCarBailOutFinalDeathTest, TheDisplayShowsTheDriversNegativeHealthAndEmptyFill) {
    HealthWorld h({player()}, "Player");
    bailOutAndWait(h);
    // 1 - 3.5 = -2.5: the text shows the health below zero as it is, while the fill stops at 0.
    h.hurtPlayer(3.5f);
    EXPECT_EQ(h.healthText(), "-2.5");
    EXPECT_FLOAT_EQ(h.healthFill(), 0);
}

TEST_F(ZelkCarBailOutFinalDeathTest, EachFurtherLethalChangeRunsTheEndingAgain) {
    HealthWorld h({player()}, "Player");
    bailOutAndWait(h);
    h.hurtPlayer(1);
    // Health is already 0 here, so this hit takes it to -1 and still sends a second game over.
    h.hurtPlayer(1);
    EXPECT_EQ(h.spy->delays.size(), 2u) << "nothing records that the death happened";
}

TEST_F(ZelkCarBailOutFinalDeathTest, AMissingDeathEffectStopsTheFinalDeathButTheRunStillEnds) {
    HealthWorld h({player()}, "Player");
    // Puts an audio entry at the effect's path, so something is found there but it cannot serve as
    // a template. It has to be in place before the lethal hit, which is when the effect is needed.
    h.w.rt().resources().addJson(ZelkCar::kPlayerDeathEffectPath, Json{{"kind", "audio"}, {"length", 1}});
    bailOutAndWait(h);
    h.hurtPlayer(1);
    EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Error, "Effects/Player Death Effect"));
    // The flag and the delay tell two paths apart: the death sequence fails and leaves no flag,
    // while the health change sends the game over on its own.
    EXPECT_FALSE(Gen::playerDieFlag) << "the rest of the final death is undone";
    ASSERT_EQ(h.spy->delays.size(), 1u) << "but the health path still ends the run";
    EXPECT_FLOAT_EQ(h.w.rt().time().timeScale, 0.5f);
}

TEST_F(ZelkCarBailOutFinalDeathTest, ADriverModelWithoutAnAnimatorIsATemplateError) {
    HealthWorld h({player()}, "Player");
    // Replaced before the bail-out because that is when the driver model is copied into the car;
    // this template has a name but no Animator.
    h.w.rt().resources().addJson(std::string(Quorvath::resource_folders::kPlayers) + health_scene::kDriverName,
                                 health_scene::templateOf({{"name", "Stiff"}}));
    bailOutAndWait(h);
    h.hurtPlayer(1);
    EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Error, "animator on the driver model"));
    EXPECT_FALSE(Gen::playerDieFlag);
    EXPECT_EQ(h.spy->delays.size(), 1u);
}

TEST_F(ZelkCarBailOutFinalDeathTest, SendGameOverIsSharedWithTheInstantKill) {
    HealthWorld h({player()}, "Player");
    // Called with no bail-out and no damage, so the delay and the slow motion can come only from
    // this method.
    EXPECT_TRUE(h.car("Player")->call("SendGameOver"));
    ASSERT_EQ(h.spy->delays.size(), 1u);
    EXPECT_FLOAT_EQ(h.spy->delays[0], 1.2f);
    EXPECT_FLOAT_EQ(h.w.rt().time().timeScale, 0.5f);
}

TEST_F(ZelkCarBailOutFinalDeathTest, ScoreFreezesOnceTheDriverIsDead) {
    HealthWorld h({player()}, "Player");
    bailOutAndWait(h);
    h.gc().ChangeScore(5);
    h.hurtPlayer(1);
    // Ignored because the driver is dead; counted, it would make the score 105.
    h.gc().ChangeScore(100);
    EXPECT_EQ(h.gc().score, 5);
}
