/*
 * Checks when overlapping colliders report enter, stay and exit, and to whom. The tests load a
 * scene, run it for a whole number of 0.02 s physics steps, change something between runs and then
 * read the events that the probes on both objects have gathered. A pair reports when at least one
 * side is a trigger, at least one belongs to a body and the two do not share that body. The step
 * that reports an enter also reports a stay, so the number of stays equals the number of steps in
 * contact.
 */
#include <gtest/gtest.h>

#include "PhysicsProbes.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using engine::BoxCollider;
using engine::Vec3;
using physics_probes::PhysicsProbe;
using physics_probes::StepMover;
using testing_support::TestWorld;

namespace {

// 0.6 s of 1/60 s frames is exactly 30 physics steps of 0.02 s.
constexpr double kThirtySteps = 0.6;

// The result is dereferenced unchecked, so the path must lead to an object that has a probe. The
// path follows the hierarchy: an object given a new parent must be asked for under its new path.
PhysicsProbe& probe(TestWorld& w, const std::string& path) { return *w.get(path).getComponent<PhysicsProbe>(); }
BoxCollider& box(TestWorld& w, const std::string& path) { return *w.get(path).getComponent<BoxCollider>(); }

// A static 2-unit trigger "Gate" at the origin, and a 1-unit kinematic box "Mover" at `moverAt`.
std::string gateAndMover(const std::string& moverAt, const std::string& moverExtra = "",
                         const std::string& gateBox = R"("isTrigger": true)") {
    // gateBox completes the gate collider's properties and follows a comma, so it must not be
    // empty. moverExtra comes straight after the mover collider's type, so it must bring its own
    // leading comma.
    return R"({"objects": [
        {"name": "Gate", "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], )" +
           gateBox + R"(},
            {"type": "PhysicsProbe"}]},
        {"name": "Mover", "position": )" +
           moverAt + R"(, "components": [
            {"type": "BoxCollider")" +
           moverExtra + R"(},
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "PhysicsProbe"}]}]})";
}

// An obstacle that switches its own collider off on contact, as pickups and obstacles do.
struct PhysicsTestSelfOff : engine::Component {
    // Stays at 1 if the collider's switching off ends the contact for good.
    int enters = 0;
    void triggerEnter(engine::Collider&) override {
        ++enters;
        // Runs while the physics world is still handing out reports, which is the case the test is
        // after.
        object().getComponent<BoxCollider>()->setEnabled(false);
    }
};

// Overrides only the exit hook.
struct PhysicsTestExitCounter : engine::Component {
    // With no enter or stay hook here, a count above zero shows that the exit alone was delivered.
    int exits = 0;
    void triggerExit(engine::Collider&) override { ++exits; }
};

}  // namespace

TEST(TriggerTest, KinematicBoxDrivenThroughStaticTriggerEntersStaysEachStepAndExits) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Gate", "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "PhysicsProbe"}]},
        {"name": "Mover", "position": [-5.05, 0, 0], "components": [
            {"type": "BoxCollider"},
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "StepMover", "start": [-5.05, 0, 0], "step": [0.4, 0, 0]},
            {"type": "PhysicsProbe"}]}]})");
    // The mover is at x = -5.05 + 0.4 × n after step n. The odd 0.05 keeps it at least 0.05 away
    // from the edges at ±1.5, so rounding cannot shift the step in which contact starts or ends.
    w.run(kThirtySteps);
    ASSERT_EQ(w.get("Mover").getComponent<StepMover>()->steps, 30);

    // The boxes overlap while |x| < 1.5: after steps 9 (x = -1.45) to 16 (x = 1.35).
    const auto& gate = probe(w, "Gate").events;
    // Steps 9 to 16 are eight steps, the first of which gives both the enter and a stay. The exit
    // comes in step 17, at x = 1.75.
    std::vector<std::string> expected = {"enter:Mover"};
    for (int i = 0; i < 8; ++i) expected.push_back("stay:Mover");
    expected.push_back("exit:Mover");
    EXPECT_EQ(gate, expected);

    // The mover hears the same contact under the gate's name.
    const PhysicsProbe& mover = probe(w, "Mover");
    EXPECT_EQ(mover.count("enter:Gate"), 1);
    EXPECT_EQ(mover.count("stay:Gate"), 8);
    EXPECT_EQ(mover.count("exit:Gate"), 1);
}

TEST(TriggerTest, NothingHappensAtTimeScaleZero) {
    TestWorld w;
    w.loadJson(gateAndMover("[0.5, 0, 0]"));
    w.rt().setTimeScale(0);
    // The boxes overlap from the start, so a single physics step in this second would report.
    w.run(1);
    EXPECT_TRUE(probe(w, "Gate").events.empty());
    EXPECT_TRUE(probe(w, "Mover").events.empty());

    w.rt().setTimeScale(1);
    // Long enough for one physics step, which is all an enter needs.
    w.run(0.02);
    EXPECT_EQ(probe(w, "Gate").count("enter:Mover"), 1);
}

TEST(TriggerTest, ReportsReachEveryComponentOfBothObjectsDisabledOnesIncluded) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Gate", "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
            {"type": "PhysicsProbe"}, {"type": "PhysicsProbe", "enabled": false}]},
        {"name": "Mover", "position": [0.5, 0, 0], "components": [
            {"type": "BoxCollider"},
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "PhysicsProbe"}]}]})");
    w.run(0.02);
    auto gateProbes = w.get("Gate").getComponents<PhysicsProbe>();
    ASSERT_EQ(gateProbes.size(), 2u);
    // One physics step gives exactly an enter and a stay. The disabled probe must have the same
    // list as the enabled one.
    for (auto* p : gateProbes) EXPECT_EQ(p->events, (std::vector<std::string>{"enter:Mover", "stay:Mover"}));
    EXPECT_EQ(probe(w, "Mover").events, (std::vector<std::string>{"enter:Gate", "stay:Gate"}));
}

TEST(TriggerTest, PairsNeedATriggerAndABody) {
    struct Row {
        const char* name;
        std::string gateBox;
        bool moverHasBody;
        bool moverTrigger;
        bool reports;
    };
    // The first two rows put the trigger on either side; each of the others lacks a trigger or a
    // body and must stay silent.
    const std::vector<Row> rows = {
        {"trigger against kinematic solid", R"("isTrigger": true)", true, false, true},
        {"solid against kinematic trigger", R"("isTrigger": false)", true, true, true},
        {"two triggers, no body", R"("isTrigger": true)", false, true, false},
        {"trigger against static solid", R"("isTrigger": true)", false, false, false},
        {"two solids, one kinematic", R"("isTrigger": false)", true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestWorld w;
        const std::string json = std::string(R"({"objects": [
            {"name": "Gate", "components": [{"type": "BoxCollider", "size": [2, 2, 2], )") +
                                 row.gateBox + R"(}, {"type": "PhysicsProbe"}]},
            {"name": "Mover", "components": [
                {"type": "BoxCollider", "isTrigger": )" +
                                 (row.moverTrigger ? "true" : "false") + "}," +
                                 (row.moverHasBody ? R"({"type": "Rigidbody", "isKinematic": true},)" : "") +
                                 R"({"type": "StepMover", "start": [-3, 0, 0], "step": [0.2, 0, 0]},
                {"type": "PhysicsProbe"}]}]})";
        w.loadJson(json);
        // 30 steps of 0.2 cover 6 units, and the boxes overlap while |x| < 1.5, so a reporting
        // pair has one enter and one exit.
        w.run(kThirtySteps);  // from x = -3 to x = 3, through the gate
        EXPECT_EQ(probe(w, "Gate").count("enter:Mover"), row.reports ? 1 : 0);
        EXPECT_EQ(probe(w, "Gate").count("exit:Mover"), row.reports ? 1 : 0);
        EXPECT_EQ(probe(w, "Mover").countPrefix("stay:") > 0, row.reports);
    }
}

TEST(TriggerTest, DisabledColliderRaisesNothing) {
    TestWorld w;
    // Only the collider is disabled; the mover's body and probe stay on, and the boxes would
    // overlap.
    w.loadJson(gateAndMover("[0.5, 0, 0]", R"(, "enabled": false)"));
    w.run(0.2);
    EXPECT_TRUE(probe(w, "Gate").events.empty());
    EXPECT_TRUE(probe(w, "Mover").events.empty());
}

TEST(TriggerTest, ColliderSwitchedOffMidContactGetsExitAndOnAgainAFreshEnter) {
    TestWorld w;
    w.loadJson(gateAndMover("[0.5, 0, 0]"));
    w.run(0.1);
    EXPECT_EQ(probe(w, "Gate").count("enter:Mover"), 1);
    // 0.1 s is five physics steps, with a stay in each, the first included.
    EXPECT_EQ(probe(w, "Gate").count("stay:Mover"), 5);

    box(w, "Gate").setEnabled(false);
    w.run(0.1);
    // Both sides hear the exit, even the gate, whose own collider is the one switched off.
    EXPECT_EQ(probe(w, "Gate").count("exit:Mover"), 1);
    EXPECT_EQ(probe(w, "Mover").count("exit:Gate"), 1);
    EXPECT_EQ(probe(w, "Gate").count("stay:Mover"), 5) << "no stay while switched off";

    box(w, "Gate").setEnabled(true);
    w.run(0.02);
    EXPECT_EQ(probe(w, "Gate").count("enter:Mover"), 2);
    EXPECT_EQ(probe(w, "Mover").count("enter:Gate"), 2);
    // The last event is a stay because the fresh enter is followed by one in the same step.
    EXPECT_EQ(probe(w, "Gate").events.back(), "stay:Mover");
}

TEST(TriggerTest, DeactivatedObjectEndsItsContactsWithAnExit) {
    TestWorld w;
    w.loadJson(gateAndMover("[0.5, 0, 0]"));
    w.run(0.04);
    w.get("Mover").setActive(false);
    w.run(0.1);
    EXPECT_EQ(probe(w, "Gate").events.back(), "exit:Mover");
    EXPECT_EQ(probe(w, "Gate").count("exit:Mover"), 1);
    // The deactivated object still hears the end of its own contact.
    EXPECT_EQ(probe(w, "Mover").count("exit:Gate"), 1);
}

TEST(TriggerTest, DestroyedObjectEndsItsContactsQuietly) {
    TestWorld w;
    w.loadJson(gateAndMover("[0.5, 0, 0]"));
    w.run(0.04);
    w.rt().destroy(w.get("Mover"));
    w.step(1);  // gone at the end of this frame
    // Read only after the frame in which the mover goes, since that frame can still hold a physics
    // step with a stay of its own.
    const int stays = probe(w, "Gate").count("stay:Mover");
    w.run(0.2);
    EXPECT_EQ(w.find("Mover"), nullptr);
    EXPECT_EQ(probe(w, "Gate").count("stay:Mover"), stays);
    // No collider is left to name in an exit report.
    EXPECT_EQ(probe(w, "Gate").count("exit:Mover"), 0);
    // The pair must be dropped from the world's list too, not just go unreported.
    EXPECT_EQ(w.rt().service<engine::PhysicsWorld>()->contactCount(), 0u);
}

TEST(TriggerTest, ColliderTurnedFromTriggerToSolidStopsReporting) {
    TestWorld w;
    w.loadJson(gateAndMover("[0.5, 0, 0]"));
    w.run(0.04);
    // A plain field write with no setter call: the world has to notice the change by itself.
    box(w, "Gate").isTrigger = false;
    w.run(0.1);
    const auto& gate = probe(w, "Gate").events;
    EXPECT_EQ(gate.back(), "exit:Mover");
    // Both stays come from the 0.04 s before the change; two solids do not report.
    EXPECT_EQ(probe(w, "Gate").count("stay:Mover"), 2);

    box(w, "Gate").isTrigger = true;
    w.run(0.02);
    EXPECT_EQ(probe(w, "Gate").count("enter:Mover"), 2);
}

TEST(TriggerTest, ChildCollidersMovedByTheirParentEnterAndExit) {
    // A kinematic body on the parent carries its child's trigger; a plain parent moves a
    // static trigger child into a resting kinematic box.
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Car", "position": [-4, 0, 0], "components": [
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "StepMover", "start": [-4, 0, 0], "step": [0.5, 0, 0]}],
         "children": [{"name": "Missile", "position": [0, 0, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true}, {"type": "PhysicsProbe"}]}]},
        {"name": "Wall", "components": [{"type": "BoxCollider"}, {"type": "PhysicsProbe"}]},
        {"name": "Cart", "position": [0, 10, -4], "components": [
            {"type": "StepMover", "start": [0, 10, -4], "step": [0, 0, 0.5]}],
         "children": [{"name": "Sensor", "components": [
            {"type": "BoxCollider", "isTrigger": true}, {"type": "PhysicsProbe"}]}]},
        {"name": "Post", "position": [0, 10, 0], "components": [
            {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}, {"type": "PhysicsProbe"}]}]})");
    // -4 + 30 × 0.5 = 11, well past the resting boxes at 0. The two setups are 10 apart in y, so
    // they cannot meet each other.
    w.run(kThirtySteps);  // both parents travel from -4 to +11 along their axis
    EXPECT_EQ(probe(w, "Car/Missile").count("enter:Wall"), 1);
    EXPECT_EQ(probe(w, "Car/Missile").count("exit:Wall"), 1);
    // The report names the object that holds the collider, Missile, and not its parent Car, which
    // holds the body.
    EXPECT_EQ(probe(w, "Wall").count("enter:Missile"), 1);
    EXPECT_EQ(probe(w, "Cart/Sensor").count("enter:Post"), 1);
    EXPECT_EQ(probe(w, "Cart/Sensor").count("exit:Post"), 1);
    EXPECT_EQ(probe(w, "Post").count("exit:Sensor"), 1);
}

TEST(TriggerTest, BoxCenterMovedAtRunTimeEntersAndLeaves) {
    TestWorld w;
    // The mover's object is at the gate's centre, but its box spans y from 4.5 to 5.5 while the
    // gate ends at y = 1. Contact follows the box, not the object's position.
    w.loadJson(gateAndMover("[0, 0, 0]", R"(, "center": [0, 5, 0])"));
    w.run(0.1);
    EXPECT_TRUE(probe(w, "Gate").events.empty());

    box(w, "Mover").center = {0, 0, 0};
    w.run(0.02);
    EXPECT_EQ(probe(w, "Gate").events, (std::vector<std::string>{"enter:Mover", "stay:Mover"}));

    // The box now starts at y = 4.93, clear of the gate, though the object itself has not moved at
    // all.
    box(w, "Mover").center = {0, 5.43f, 0};
    w.run(0.02);
    EXPECT_EQ(probe(w, "Gate").events.back(), "exit:Mover");
}

TEST(TriggerTest, BoxSizeChangedAtRunTimeTakesEffect) {
    TestWorld w;
    // The mover's box starts at x = 2.5 and the gate ends at x = 1.
    w.loadJson(gateAndMover("[3, 0, 0]"));
    w.run(0.04);
    EXPECT_TRUE(probe(w, "Gate").events.empty());
    box(w, "Mover").size = {5, 1, 1};  // now reaches from x = 0.5 to 5.5
    w.run(0.02);
    EXPECT_EQ(probe(w, "Gate").count("enter:Mover"), 1);
}

TEST(TriggerTest, BodyAddedAtRunTimeMakesAStaticPairReport) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Gate", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "PhysicsProbe"}]},
        {"name": "Npc", "position": [0.5, 0, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true}, {"type": "PhysicsProbe"}]}]})");
    w.run(0.1);
    EXPECT_TRUE(probe(w, "Gate").events.empty()) << "two static triggers never pair";
    auto& rb = w.get("Npc").addComponent<engine::Rigidbody>();
    // A kinematic body is enough to make the pair report, and it keeps the overlapping boxes where
    // they are.
    rb.isKinematic = true;
    w.run(0.02);
    EXPECT_EQ(probe(w, "Gate").count("enter:Npc"), 1);
    w.rt().destroy(rb);
    // Longer than one step, because the component only goes at the end of a frame and a physics
    // step must follow for the exit to be reported.
    w.run(0.04);
    EXPECT_EQ(probe(w, "Gate").count("exit:Npc"), 1) << "without the body the pair is static again";
}

TEST(TriggerTest, CollidersOfOneBodyDoNotReportEachOther) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Car", "components": [
            {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}, {"type": "PhysicsProbe"}],
         "children": [{"name": "Zone", "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}, {"type": "PhysicsProbe"}]}]}]})");
    // The zone encloses the car's box and is a trigger on a body, so only their sharing that body
    // keeps the pair silent.
    w.run(0.1);
    EXPECT_TRUE(probe(w, "Car").events.empty());
    EXPECT_TRUE(probe(w, "Car/Zone").events.empty());
}

TEST(TriggerTest, HooksThatSwitchCollidersOffDuringReportsAreSafe) {
    TestWorld w;
    w.loadJson(gateAndMover("[0.5, 0, 0]"));
    // Added to the object that also has a probe, so the gate's collider goes off while the same
    // enter is being reported to both objects.
    auto& off = w.get("Gate").addComponent<PhysicsTestSelfOff>();
    w.run(0.1);
    // Five steps pass but the hook runs once: with the collider off, the contact cannot start
    // again.
    EXPECT_EQ(off.enters, 1);
    // Switching off inside the hook still ends the contact properly, with one exit for each side.
    EXPECT_EQ(probe(w, "Gate").count("exit:Mover"), 1);
    EXPECT_EQ(probe(w, "Mover").count("exit:Gate"), 1);
}

TEST(TriggerTest, ClassesWithoutTriggerHooksAreSkippedAndOneHookIsEnough) {
    TestWorld w;
    w.loadJson(gateAndMover("[0.5, 0, 0]"));
    auto& exits = w.get("Gate").addComponent<PhysicsTestExitCounter>();
    struct Case {
        const engine::Component* component;
        bool hasTriggerHooks;
    };
    // The flag belongs to the type and not to the instance. The exit counter shows that overriding
    // a single hook is enough to set it.
    const Case cases[] = {
        {&box(w, "Gate"), false},
        {w.get("Mover").getComponent<engine::Rigidbody>(), false},
        {&probe(w, "Gate"), true},
        {&exits, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.component->type().hasTriggerHooks, c.hasTriggerHooks) << c.component->typeName();
    w.run(0.1);
    // Takes the mover far out of the gate, so the next run ends the contact.
    w.get("Mover").transform().setPosition({10, 0, 0});
    w.run(0.1);
    // The enter and the stays went by without a hook to take them, and the exit still arrived.
    EXPECT_EQ(exits.exits, 1);
    EXPECT_EQ(probe(w, "Gate").count("exit:Mover"), 1);
}

TEST(TriggerTest, AnObjectThatGainsItsFirstListenerMidContactHearsFromThen) {
    // Neither side listens at first; the pair is still tracked, so a listener added mid-contact
    // hears stays and then the exit, and one destroyed again leaves the object quiet.
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Gate", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},
        {"name": "Mover", "position": [0.5, 0, 0], "components": [
            {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}]})");
    w.run(0.1);
    // The overlap has lasted five steps, but neither object has a component with trigger hooks.
    EXPECT_FALSE(w.get("Gate").hearsTriggers());
    auto& exits = w.get("Gate").addComponent<PhysicsTestExitCounter>();
    // Checked before any further step: adding the component is enough to change the answer.
    EXPECT_TRUE(w.get("Gate").hearsTriggers());
    w.run(0.1);
    w.get("Mover").transform().setPosition({10, 0, 0});
    w.run(0.1);
    // The contact began before this listener existed, so its exit can only come from a pair that
    // was tracked all along.
    EXPECT_EQ(exits.exits, 1);

    w.rt().destroy(exits);
    // Gives the destroyed counter time to go at the end of its frame; until then it would still
    // count as a listener.
    w.run(0.05);
    EXPECT_FALSE(w.get("Gate").hearsTriggers());
    w.get("Mover").transform().setPosition({0.5, 0, 0});
    w.run(0.1);  // a contact with nobody listening: nothing to tell, nothing breaks
    // Joins after the second contact has begun unheard, as the first counter did.
    auto& again = w.get("Gate").addComponent<PhysicsTestExitCounter>();
    w.get("Mover").transform().setPosition({10, 0, 0});
    w.run(0.1);
    EXPECT_EQ(again.exits, 1);
}

TEST(TriggerTest, AZoneThatJoinsTheCarsBodyStopsReportingAndOneThatLeavesStartsAgain) {
    // Moving a collider under another body rebuilds it, so whether two colliders share a body
    // follows the hierarchy.
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Car", "components": [
            {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}, {"type": "PhysicsProbe"}]},
        {"name": "Zone", "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}, {"type": "PhysicsProbe"}]}]})");
    w.run(0.1);
    // The zone's 3-unit box surrounds the car's box at the origin, so they touch without anything
    // moving.
    EXPECT_EQ(probe(w, "Zone").count("enter:Car"), 1);

    w.get("Zone").setParent(&w.get("Car"));
    w.run(0.1);
    // The boxes still overlap; the exit comes because the zone now belongs to the car's body.
    EXPECT_EQ(probe(w, "Car/Zone").count("exit:Car"), 1);
    // Taken after the exit has arrived, so that any later report would change the size.
    const size_t quiet = probe(w, "Car/Zone").events.size();
    w.run(0.1);
    EXPECT_EQ(probe(w, "Car/Zone").events.size(), quiet) << "one body's colliders never pair";

    w.get("Car/Zone").setParent(nullptr);
    w.run(0.1);
    // The probe moved along with its object and kept its events, so the first enter counts as well
    // as the new one.
    EXPECT_EQ(probe(w, "Zone").count("enter:Car"), 2);
}
