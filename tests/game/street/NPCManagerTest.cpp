// Street NPCs: the behaviours at start, the walk with its slow-down, the hit reaction with its
// one-time mission report, and the inert scenery of the main menu.
#include <gtest/gtest.h>

#include <cmath>

#include "StreetScene.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/base/Json.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/street/NPCManager.hpp"

namespace street_scene {
namespace {

using Quorvath::Gen;
using Quorvath::Mission;
using Quorvath::NPCManager;

// Each test loads a small scene built from JSON, steps the world, then reads the NPC's public
// fields, its animator and its body. The npc() helper joins a trigger box, a body, this animator
// and the manager, and the fixture finds them again by object path. A step follows each load
// before anything is checked or hit, so that the manager has started. A hit is made either by
// calling FlyAway directly or by moving a tagged object into the trigger box.
Json animator() {
    Json states = Json::array();
    for (const char* s : {"Idle", "Talking", "Walk", "Falling"}) states.push_back(Json{{"name", s}, {"length", 1}});
    return component("Animator", {{"states", states}});
}

// An NPC with a trigger box, a weightless kinematic body and the four animation states.
Json npc(const std::string& name, Json fields, Json position = Json::array({0, 0, 0})) {
    return object(name,
                  Json::array({triggerBox(), component("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}),
                               animator(), component("NPCManager", fields)}),
                  position);
}

class NPCManagerTest : public StreetTest {
protected:
    // Takes the front of the component list unchecked, so it may be called only while the object
    // still has its manager.
    NPCManager& manager(const std::string& path = "NPC") { return *w.get(path).getComponents<NPCManager>().front(); }
    engine::Rigidbody& body(const std::string& path = "NPC") { return comp<engine::Rigidbody>(path); }
    engine::Animator& anim(const std::string& path = "NPC") { return comp<engine::Animator>(path); }
    // Velocity the hit gave, read after the next physics step.
    engine::Vec3 hitVelocity(engine::Vec3 from) {
        // The hit must come before the step and the read after it. With useGravity off in npc(),
        // that one step does not pull down the upward part, which the tests compare to within
        // 0.001.
        manager().FlyAway(from);
        w.step();
        return body().velocity();
    }
};

TEST_F(NPCManagerTest, EachBehaviourPlaysItsState) {
    // The behaviorType number picks the state: 1 stands idle, 2 talks and 0 walks.
    load({npc("Idle", {{"behaviorType", 1}}), npc("Talker", {{"behaviorType", 2}}, {5, 0, 0}),
          npc("Walker", {{"behaviorType", 0}}, {10, 0, 0})});
    w.step();
    EXPECT_EQ(anim("Idle").currentStateName(), "Idle");
    EXPECT_EQ(anim("Talker").currentStateName(), "Talking");
    EXPECT_EQ(anim("Walker").currentStateName(), "Walk");
    const NPCManager& walker = manager("Walker");
    // No movementDistance is given, so 10 is the default span. The length is compared because it
    // holds whichever way the walk points.
    EXPECT_NEAR(glm::length(walker.endPoint - walker.startPoint), 10, 1e-4) << "along one axis";
    EXPECT_EQ(errors(), 0);
}

TEST_F(NPCManagerTest, ABodyIsAddedWhenTheTemplateHasNone) {
    load({object("NPC", Json::array({triggerBox(), animator(), component("NPCManager", {{"behaviorType", 1}})}))});
    w.step();
    // Asserted rather than expected, because body() on the next line needs the component to exist.
    ASSERT_NE(w.get("NPC").getComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(body().isKinematic);
}

TEST_F(NPCManagerTest, AWalkerPacesWithASlowDownAtEachEnd) {
    // Two units at 2 units per second take 1 s, so the first run below ends right at the turn.
    load({npc("NPC", {{"movementDistance", 2}, {"speed", 2}})});
    w.step();
    NPCManager& m = manager();
    // Copies, so the later distances are measured from the points chosen at start.
    const engine::Vec3 start = m.startPoint, end = m.endPoint;
    w.run(1.0);
    EXPECT_LT(glm::length(w.get("NPC").transform().position() - end), 0.05f) << "reached the end";
    // Arrival does two things at once: it starts the slow-down and flips the direction flag, so
    // both are visible while the NPC is still at the end point.
    EXPECT_TRUE(m.isSlowingDown);
    EXPECT_FALSE(m.movingToEnd);
    EXPECT_NEAR(m.speed, 2 / NPCManager::kSlowDownDivisor, 1e-5);
    EXPECT_NEAR(anim().speed, NPCManager::kSlowAnimatorSpeed, 1e-5);
    // Long enough for the slow part to finish, yet short enough that the NPC is still on its way
    // back at full speed.
    w.run(1.7);
    EXPECT_FALSE(m.isSlowingDown);
    EXPECT_NEAR(m.speed, 2, 1e-5);
    EXPECT_NEAR(anim().speed, 1, 1e-5) << "the animation resumes at its own pace";
    // At full speed 0.56 s covers 1.12 units, so about 0.9 of the 2 units back must have been
    // walked during the 1.7 s before.
    w.run(0.56);
    EXPECT_LT(glm::length(w.get("NPC").transform().position() - start), 0.1f) << "back at the start";
    EXPECT_TRUE(m.movingToEnd) << "and turning round again";
}

// One row of the hit test. An empty `expected` means that the hit must report nothing at all.
struct ReportCase {
    const char* name;
    int npcType;
    int gameMode;
    std::vector<Mission::MissionType> expected;
};

class NPCHitReport : public NPCManagerTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(NPCHitReport, ARepeatedHitRepeatsTheReactionButReportsOnce) {
    const ReportCase& c = GetParam();
    // Static state shared by the whole game code, set before the load so that it holds both when
    // the NPC starts and when it is hit.
    Gen::GameMode = c.gameMode;
    load({npc("NPC", {{"behaviorType", 1}, {"npcType", c.npcType}})});
    FakeTracker& t = tracker();
    w.step();
    manager().FlyAway({-1, 0, 0});
    // A direct call reaches the manager whether or not it is enabled. For a person in mode 1, two
    // hits must leave one report with the value 1, not two reports.
    manager().FlyAway({-1, 0, 0});
    // Stops the test on a wrong count, as the loop below indexes both lists up to the expected
    // size.
    ASSERT_EQ(t.reports.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(t.reports[i].first, c.expected[i]);
        EXPECT_EQ(t.reports[i].second, 1);
    }
    EXPECT_FALSE(manager().enabled());
    EXPECT_EQ(anim().currentStateName(), "Falling");
    EXPECT_FALSE(w.get("NPC").getComponent<engine::Collider>()->isTrigger) << "solid after the hit";
    EXPECT_FALSE(body().isKinematic);
}

// Only types 0 and 2 report, and only in mode 1; the other rows hold one of the two conditions
// false. The row name becomes the test's suffix, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(NPCManager, NPCHitReport,
                         ::testing::Values(ReportCase{"PersonInMissions", 0, 1, {Mission::MissionType::RunOverPeople}},
                                           ReportCase{"AnimalInMissions", 2, 1, {Mission::MissionType::RunOverAnimals}},
                                           ReportCase{"CopInMissions", 1, 1, {}},
                                           ReportCase{"PersonInFreeMode", 0, 0, {}},
                                           ReportCase{"AnimalInFreeMode", 2, 0, {}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(NPCManagerTest, TheHitThrowsUpAndAwayAndTheDriverOnFootHitsHalfAsHard) {
    load({npc("NPC", {{"behaviorType", 1}, {"flyAwayForce", 10}})});
    w.step();
    const engine::Vec3 byCar = hitVelocity({-1, 0, 0});
    // A hit from -x pushes toward +x and up in equal parts: (1, 1, 0) normalised is about 0.707 on
    // each axis, times the force 10 gives 7.07.
    const float d = 10 / std::sqrt(2.0f);
    EXPECT_NEAR(byCar.x, d, 1e-3);
    EXPECT_NEAR(byCar.y, d, 1e-3);
    EXPECT_NEAR(byCar.z, 0, 1e-3);
    EXPECT_EQ(w.rt().findByName("NPC Damage Effect(Clone)"), nullptr) << "the car leaves no mark";
}

TEST_F(NPCManagerTest, TheDriverOnFootHitsHalfAsHardAndLeavesTheDamageEffect) {
    // The effect is created from this template during the hit, so it has to be registered first.
    addTemplate(NPCManager::kDamageEffectPath, Json{{"name", "NPC Damage Effect"}});
    Gen::playerGamePlaySpawned = true;
    load({npc("NPC", {{"behaviorType", 1}, {"flyAwayForce", 10}})});
    w.step();
    const engine::Vec3 onFoot = hitVelocity({-1, 0, 0});
    // Half of the force 10 is 5, which gives about 3.54 on each axis.
    const float d = 5 / std::sqrt(2.0f);
    EXPECT_NEAR(onFoot.x, d, 1e-3);
    EXPECT_NEAR(onFoot.y, d, 1e-3);
    EXPECT_NE(w.rt().findByName("NPC Damage Effect(Clone)"), nullptr);
}

TEST_F(NPCManagerTest, ThePlayerTouchingItKnocksItFlyingOtherTagsDoNot) {
    // Both others start 20 units away on opposite sides, clear of the trigger box during the first
    // step.
    load({npc("NPC", {{"behaviorType", 1}}),
          object("Other", Json::array({solidBox(), kinematicBody()}), Json::array({20, 0, 0}), "Enemy"),
          object("Player", Json::array({solidBox(), kinematicBody()}), Json::array({-20, 0, 0}), "Player")});
    w.step();
    w.get("Other").transform().setPosition({0.5f, 0, 0});
    w.step(2);
    EXPECT_TRUE(manager().enabled()) << "a police car passes";
    // The first object leaves before the player arrives, so only the player's touch can cause the
    // reaction checked below.
    w.get("Other").transform().setPosition({20, 0, 0});
    w.get("Player").transform().setPosition({-0.5f, 0, 0});
    w.step(2);
    EXPECT_FALSE(manager().enabled());
    EXPECT_EQ(anim().currentStateName(), "Falling");
}

TEST_F(NPCManagerTest, InTheMainMenuTheModelIsInertScenery) {
    // The scene name is what makes the difference here, so it is passed explicitly.
    w.loadJson(scene({npc("NPC", {{"behaviorType", 0}})}), "Main Menu");
    w.step(2);
    // Reads the list itself, since manager() would take the front of an empty one.
    EXPECT_TRUE(w.get("NPC").getComponents<NPCManager>().empty());
    EXPECT_EQ(w.get("NPC").getComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(w.get("NPC").getComponent<engine::Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace street_scene
