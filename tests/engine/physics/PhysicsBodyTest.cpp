/*
 * Runs small scenes and checks how rigid bodies move: falling and resting, the force modes,
 * kinematic pushing, and bodies that are added, changed or removed while the world runs. Scenes
 * come from JSON, time passes through run, step or runSteps, and results are read back from
 * transforms, velocities and raycasts. Frames and physics steps have different lengths, and forces
 * wait on a body until the next step, so a test has to let a step pass before it looks at their
 * effect. Expected positions and speeds follow from the 0.02 s step, while resting positions and
 * pushes get wider tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsProbes.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// A 0.02 s step is 1.2 frames of 1/60 s; 0.6 s (36 frames) is exactly 30 steps.
constexpr double kThirtySteps = 0.6;

// The ground is 1 high and centred at -0.5, so its top lies at y = 0 and a unit box rests with its
// centre at 0.5.
const char* kGroundAndCrate = R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Crate", "position": [0, 3, 0], "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2}]}]})";

// Dereferences without a check, so the object must exist and carry a Rigidbody.
Rigidbody& body(TestWorld& w, const std::string& path) { return *w.get(path).getComponent<Rigidbody>(); }

// Counts the physics steps that runSteps waits for; its object lives for the length of one such
// call.
struct PhysicsTestStepCounter : engine::Component {
    int n = 0;
    void physicsStep() override { ++n; }
};

// Overwrites the velocity once per frame, which also wipes out the fall speed gravity has added
// since the last write.
struct PhysicsTestThruster : engine::Component {
    void frame() override { object().getComponent<Rigidbody>()->setVelocity({0, 0, 5}); }
};

// Runs whole physics steps: frames until the world has stepped `steps` more times.
void runSteps(TestWorld& w, int steps) {
    // Five steps fall in six frames, so some frames contain no step and counting frames would not
    // do. Counting inside physicsStep ties the wait to the steps themselves.
    auto& o = w.rt().createObject("StepCounter");
    auto& c = o.addComponent<PhysicsTestStepCounter>();
    w.step(1);  // the counter starts; this frame's step (if any) is not counted
    c.n = 0;
    while (c.n < steps) w.step(1);
    // Removes the helper object, so repeated calls do not pile up counters.
    w.rt().destroy(o);
}

}  // namespace

TEST(PhysicsBodyTest, GravityDropsADynamicBoxOntoStaticGroundWhereItRests) {
    TestWorld w;
    w.loadJson(kGroundAndCrate);
    // With gravity near 9.8, a fall of 0.3 s covers about 0.44 units and reaches nearly 3 units a
    // second, clear of both bounds below.
    w.run(0.3);
    const float falling = w.get("Crate").transform().position().y;
    EXPECT_LT(falling, 2.7f);
    EXPECT_LT(body(w, "Crate").velocity().y, -1.0f);

    w.run(3);
    const Vec3 p = w.get("Crate").transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.03f) << "rests on the ground's top";
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
    EXPECT_LT(glm::length(body(w, "Crate").velocity()), 0.05f);
    // A dot product of 0.999 allows a tilt of about 2.6 degrees. The absolute value accepts a
    // crate lying upside down as well.
    EXPECT_GT(std::fabs(glm::dot(w.get("Crate").transform().up(), Vec3{0, 1, 0})), 0.999f) << "lands flat";
    w.run(1);
    EXPECT_NEAR(w.get("Crate").transform().position().y, p.y, 0.005f) << "and stays there";
}

TEST(PhysicsBodyTest, ImpulseMovesADynamicBody) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Puck", "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]}]})");
    // Brings the body into the world first, so that the check right after the impulse is about a
    // body already being simulated.
    w.step(1);
    body(w, "Puck").addForce({2, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body(w, "Puck").velocity(), (Vec3{0, 0, 0})) << "taken at the next physics step";
    w.run(0.5);
    EXPECT_NEAR(body(w, "Puck").velocity().x, 2.0f, 1e-4f);
    // Half a second at 2 units a second is 1 unit; the bound leaves room for the step that first
    // takes up the impulse.
    EXPECT_GT(w.get("Puck").transform().position().x, 0.8f);
    EXPECT_NEAR(w.get("Puck").transform().position().y, 0.0f, 1e-5f) << "no gravity";
}

TEST(PhysicsBodyTest, ForceModesScaleByMassAndStepAsDocumented) {
    struct Row {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, for a push of 10 on a 2 kg body
    };
    // For a push of 10 on 2 kg: Force gives 10 / 2 * 0.02 = 0.1, Acceleration ignores the mass and
    // gives 0.2, Impulse ignores the step and gives 5, and VelocityChange ignores both and gives
    // 10.
    const std::vector<Row> rows = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        TestWorld w;
        w.loadJson(R"({"objects": [{"name": "Puck", "components": [
            {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2, "useGravity": false, "angularDrag": 0}]}]})");
        w.step(1);
        body(w, "Puck").addForce({10, 0, 0}, row.mode);
        body(w, "Puck").addTorque({0, 10, 0}, row.mode);
        runSteps(w, 1);
        EXPECT_NEAR(body(w, "Puck").velocity().x, row.expectedSpeed, 1e-4f);
        // The spin depends on the box's inertia too, so just its direction is checked.
        EXPECT_GT(body(w, "Puck").angularVelocity().y, 0.0f);
        runSteps(w, 1);
        // A force applied again on the next step would have doubled the speed.
        EXPECT_NEAR(body(w, "Puck").velocity().x, row.expectedSpeed, 1e-4f) << "a force lasts one step";
    }
}

TEST(PhysicsBodyTest, ImpulseAndTorqueOnABodyAddedAtRunTime) {
    // A character with only a trigger box gets a kinematic body, then is knocked flying:
    // the box turns solid, the body dynamic, and an impulse and a spin are applied at once.
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
        {"name": "Npc", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]}]})");
    auto& npc = w.get("Npc");
    auto& rb = npc.addComponent<Rigidbody>();
    // Set before the world runs again, so the body never gets a step as a dynamic one and does not
    // start to fall.
    rb.isKinematic = true;
    w.run(0.2);
    EXPECT_NEAR(npc.transform().position().y, 0.5f, 1e-5f) << "kinematic: stays put";

    // These switches and the pushes below happen between two frames. The pushes wait for the next
    // step, and by then the body is dynamic and can take them.
    npc.getComponent<engine::BoxCollider>()->isTrigger = false;
    rb.isKinematic = false;
    // The normalized direction splits the 10 into about 7.07 up and 7.07 along z. One step of
    // gravity takes off just 0.2 or so, which leaves both well above 5.
    rb.addForce(glm::normalize(Vec3{0, 1, 1}) * 10.0f, ForceMode::Impulse);
    rb.addTorque({0, 0, 1}, ForceMode::Impulse);
    runSteps(w, 1);
    EXPECT_GT(rb.velocity().y, 5.0f);
    EXPECT_GT(rb.velocity().z, 5.0f);
    EXPECT_GT(glm::length(rb.angularVelocity()), 1.0f);

    w.run(0.3);
    EXPECT_GT(npc.transform().position().y, 1.5f) << "flies up";
    EXPECT_GT(npc.transform().position().z, 1.5f);
    // Below 0.99 means tilted by more than about 8 degrees.
    EXPECT_LT(std::fabs(glm::dot(npc.transform().up(), Vec3{0, 1, 0})), 0.99f) << "and spins";
    w.run(4);
    // The box may come down on any side, so a band around the flat resting height of 0.5 is
    // accepted.
    EXPECT_LT(npc.transform().position().y, 1.0f) << "then lands on the ground";
    EXPECT_GT(npc.transform().position().y, 0.3f);
}

TEST(PhysicsBodyTest, VelocityWrittenEveryFrameDrivesTheBody) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Missile", "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "Rigidbody", "useGravity": true}]}]})");
    // Added after loading; its frame method needs the Rigidbody on the same object.
    w.get("Missile").addComponent<PhysicsTestThruster>();
    w.run(1);
    const Vec3 p = w.get("Missile").transform().position();
    // One step covers 0.1 units at this speed, so the tolerance is one and a half steps.
    EXPECT_NEAR(p.z, 5.0f, 0.15f);
    EXPECT_LT(p.y, -0.01f) << "gravity pulls between the writes";
    // Each write resets the downward speed, so with gravity near 9.8 the missile sinks about 0.004
    // per step, or 0.2 in a second. An undisturbed fall would cover almost 5 units.
    EXPECT_GT(p.y, -0.3f);
}

TEST(PhysicsBodyTest, KinematicBodiesFollowCodeAndIgnoreForces) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Platform", "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true},
        {"type": "StepMover", "step": [0, 0, 0.1]}]}]})");
    body(w, "Platform").addForce({0, 100, 0}, ForceMode::Impulse);
    w.run(kThirtySteps);
    const Vec3 p = w.get("Platform").transform().position();
    // Thirty steps of 0.1 make 3 units. The upward impulse given before the first step must leave
    // no trace in y.
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    // A move of 0.1 in 0.02 s is 5 units a second, although no velocity was ever set.
    EXPECT_NEAR(body(w, "Platform").velocity().z, 5.0f, 1e-3f) << "its velocity follows its moves";
}

TEST(PhysicsBodyTest, AKinematicBodyPushesADynamicOne) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
        {"name": "Crate", "position": [0, 0.5, 2], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
        {"name": "Plough", "position": [0, 0.5, 0], "components": [
            {"type": "BoxCollider", "size": [3, 1, 1]}, {"type": "Rigidbody", "isKinematic": true},
            {"type": "StepMover", "start": [0, 0.5, 0], "step": [0, 0, 0.05]}]}]})");
    w.run(1.2);  // the plough moves 3 units
    // The plough's centre ends at z = 3 and its front face at 3.5, so a crate kept ahead of it has
    // its centre near 4. A crate that was not pushed would still be at 2.
    EXPECT_GT(w.get("Crate").transform().position().z, 3.3f);
}

TEST(PhysicsBodyTest, GravitySwitchAndMassChangeTakeEffectAtRunTime) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Balloon", "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]}]})");
    w.run(0.5);
    EXPECT_NEAR(w.get("Balloon").transform().position().y, 0.0f, 1e-6f);
    body(w, "Balloon").useGravity = true;
    w.run(0.5);
    EXPECT_LT(w.get("Balloon").transform().position().y, -0.5f);

    body(w, "Balloon").useGravity = false;
    // Clears the speed gained in the fall; turning gravity off does not stop a body that is
    // already moving.
    body(w, "Balloon").setVelocity({0, 0, 0});
    body(w, "Balloon").mass = 10;
    body(w, "Balloon").addForce({0, 0, 10}, ForceMode::Impulse);
    runSteps(w, 1);
    // 10 / 10 = 1; with the earlier mass of 1 the speed would be 10.
    EXPECT_NEAR(body(w, "Balloon").velocity().z, 1.0f, 1e-4f) << "the new mass counts";
}

TEST(PhysicsBodyTest, DynamicBodyCarriesItsChildColliders) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
        {"name": "Cart", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}], "children": [
            {"name": "Left", "position": [-1, 0, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "Right", "position": [1, 0, 0], "components": [{"type": "BoxCollider"}]}]}]})");
    w.run(3);
    // The Cart has a body but no box of its own, so without its children's boxes it would fall
    // through the ground. They sit at its own height, which is why the resting height is that of a
    // single box.
    EXPECT_NEAR(w.get("Cart").transform().position().y, 0.5f, 0.03f) << "rests on both child boxes";
    EXPECT_NEAR(w.get("Cart/Left").transform().position().x, -1.0f, 0.02f);
    auto hit = engine::raycast({1, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    // The hit names the object that owns the collider, not the parent that owns the body.
    EXPECT_EQ(hit->object, &w.get("Cart/Right"));
    EXPECT_NEAR(hit->point.y, 1.0f, 0.03f);
}

TEST(PhysicsBodyTest, BodiesAndCollidersRemovedAtRunTimeLeaveTheWorld) {
    TestWorld w;
    w.loadJson(kGroundAndCrate);
    auto* world = w.rt().service<engine::PhysicsWorld>();
    w.run(0.1);
    EXPECT_EQ(world->colliderCount(), 2);
    EXPECT_TRUE(world->contains(body(w, "Crate")));
    // The body goes first and the box after it, while the object itself stays in the scene.
    w.rt().destroy(body(w, "Crate"));
    w.rt().destroy(*w.get("Crate").getComponent<engine::BoxCollider>());
    w.run(0.5);
    EXPECT_EQ(world->colliderCount(), 1);
    const float y = w.get("Crate").transform().position().y;
    w.run(0.5);
    // An exact comparison, since the transform should no longer be written at all.
    EXPECT_EQ(w.get("Crate").transform().position().y, y) << "nothing moves it any more";

    w.rt().destroy(w.get("Crate"));
    w.step(1);
    // The crate's collider had already left, so destroying the object must not take another one
    // off the count.
    EXPECT_EQ(world->colliderCount(), 1);
}

TEST(PhysicsBodyTest, ObjectsPlacedWhereOthersLeftFallRestAndAreHitAsNewOnes) {
    TestWorld w;
    w.loadJson(kGroundAndCrate);
    auto* world = w.rt().service<engine::PhysicsWorld>();
    w.run(0.2);
    w.rt().destroy(w.get("Crate"));
    // A destroyed object leaves the world as the frame runs, so a step is needed before counting.
    w.step(1);
    ASSERT_EQ(world->colliderCount(), 1);
    // Each round places a new falling box where the last one left, so it takes over what
    // the departed one held in the world.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The boxes go to x = 2, 4 and 6, each 2 units from the one before, the first of them next
        // to the crate's old place at 0.
        const float x = 2.0f * static_cast<float>(round + 1);
        engine::SceneObject& box = w.rt().createObject("Box");
        box.transform().setPosition({x, 3, 0});
        box.addComponent<engine::BoxCollider>();
        box.addComponent<Rigidbody>();
        w.run(2.0);
        EXPECT_EQ(world->colliderCount(), 2);
        // A position kept from the departed box would show here as a wrong height, and in the next
        // check as a wrong x.
        EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f) << "falls from its own place and rests";
        EXPECT_NEAR(box.transform().position().x, x, 0.02f);
        auto hit = engine::raycast({x, 5, 0}, {0, -1, 0}, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &box);
        EXPECT_NEAR(hit->point.y, 1.0f, 0.03f);
        // The ray starts at y = 5 and ends at 0.1, just above the ground, so only a leftover box
        // could stop it. The current box reaches no closer than 1.5 units.
        EXPECT_FALSE(engine::raycast({x - 2, 5, 0}, {0, -1, 0}, 4.9f)) << "nothing is left where the last box was";
        w.rt().destroy(box);
        w.step(1);
        EXPECT_EQ(world->colliderCount(), 1);
    }
}

TEST(PhysicsBodyTest, KinematicBodiesPushBodiesThatTurnDynamicLater) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
        {"name": "Crate", "position": [0, 0.5, 3], "components": [{"type": "BoxCollider"}]},
        {"name": "Plough", "position": [0, 0.5, 0], "components": [
            {"type": "BoxCollider", "size": [3, 1, 1]}, {"type": "Rigidbody", "isKinematic": true},
            {"type": "StepMover", "start": [0, 0.5, 0], "step": [0, 0, 0.05]}]}]})");
    w.run(0.2);
    // 0.05 per step of 0.02 s is 2.5 units a second. The crate has no body yet, so there is no
    // dynamic body in the scene at this point.
    EXPECT_NEAR(body(w, "Plough").velocity().z, 2.5f, 1e-3f);
    // Gives the crate a body while the plough is still about 1.5 units short of touching it.
    w.get("Crate").addComponent<Rigidbody>();
    w.run(1.2);
    // After 1.4 s the plough's centre is at about 3.5 and its front face at 4, so the crate should
    // be near 4.5, well beyond its start at 3.
    EXPECT_GT(w.get("Crate").transform().position().z, 3.6f) << "pushed along once it can move";

    // Back to kinematic: nothing is left to push, and the plough still reports its speed.
    body(w, "Crate").isKinematic = true;
    const float z = w.get("Crate").transform().position().z;
    w.run(0.4);
    // The plough moves on by another unit against the crate, but one kinematic body does not push
    // another, so the position is exactly the same.
    EXPECT_EQ(w.get("Crate").transform().position().z, z);
    EXPECT_NEAR(body(w, "Plough").velocity().z, 2.5f, 1e-3f);
}

TEST(PhysicsBodyTest, ForcesGivenBeforeJoiningOrToARemovedBodyAreHandledOnce) {
    // Forces wait on the body until the world's next step, whenever they were given: before the
    // body was in the world, twice in one frame, or just before the body left the world.
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Puck", "active": false, "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]}]})");
    // The object is inactive, so its body is not in the world yet and the push has to wait on the
    // body.
    w.get("Puck").getComponent<Rigidbody>()->addForce({1, 0, 0}, ForceMode::VelocityChange);
    w.get("Puck").setActive(true);
    runSteps(w, 1);
    EXPECT_NEAR(body(w, "Puck").velocity().x, 1.0f, 1e-4f) << "the force given while outside";

    body(w, "Puck").addForce({1, 0, 0}, ForceMode::VelocityChange);
    body(w, "Puck").addForce({1, 0, 0}, ForceMode::VelocityChange);
    runSteps(w, 1);
    // 1 from before plus 1 plus 1. Keeping just the latest push would give 2.
    EXPECT_NEAR(body(w, "Puck").velocity().x, 3.0f, 1e-4f) << "both, once each";
    runSteps(w, 2);
    EXPECT_NEAR(body(w, "Puck").velocity().x, 3.0f, 1e-4f) << "and not again";

    body(w, "Puck").addForce({5, 0, 0}, ForceMode::VelocityChange);
    // Disabled in the same frame, before a step could take the push of 5.
    body(w, "Puck").setEnabled(false);
    runSteps(w, 1);
    body(w, "Puck").setEnabled(true);
    runSteps(w, 1);
    // A push that survived would add 5. The bound is one-sided, so it leaves open whether the old
    // speed of 3 outlives the time away.
    EXPECT_LT(body(w, "Puck").velocity().x, 3.5f) << "a body that left drops what it was given";
}

namespace {
// A kinematic platform moving 0.1 along z every step: 5 units a second.
const char* kMovingPlatform = R"({"objects": [{"name": "Platform", "components": [
    {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true},
    {"type": "StepMover", "step": [0, 0, 0.1]}]}]})";
}  // namespace

TEST(PhysicsBodyTest, AKinematicBodysVelocityIsItsLastStepsMoveAndZeroOnceItStops) {
    // Out of the simulation (no dynamic body to push) the world works the velocity out itself,
    // only for kinematic bodies that moved lately.
    TestWorld w;
    w.loadJson(kMovingPlatform);
    runSteps(w, 5);
    EXPECT_NEAR(body(w, "Platform").velocity().z, 5.0f, 1e-3f);
    // Switches off the mover and not the body, so the platform stays in the world and simply
    // stops.
    w.get("Platform").getComponent<physics_probes::StepMover>()->setEnabled(false);
    runSteps(w, 1);
    EXPECT_NEAR(body(w, "Platform").velocity().z, 0.0f, 1e-6f) << "the step after it stopped";
    runSteps(w, 3);
    EXPECT_NEAR(body(w, "Platform").velocity().z, 0.0f, 1e-6f);

    // Moved once by code between steps: that step's move, then nothing.
    w.get("Platform").transform().setPosition(w.get("Platform").transform().position() + Vec3{0.2f, 0, 0});
    runSteps(w, 1);
    // A jump of 0.2 in one 0.02 s step reads as 10 units a second.
    EXPECT_NEAR(body(w, "Platform").velocity().x, 10.0f, 1e-3f);
    runSteps(w, 1);
    // Must return to zero with no further move; a velocity kept from the last move would stay at
    // 10.
    EXPECT_NEAR(body(w, "Platform").velocity().x, 0.0f, 1e-6f);
}

TEST(PhysicsBodyTest, ANewKinematicBodyTakingOverARemovedMovingOnesRecordHasItsOwnVelocity) {
    TestWorld w;
    w.loadJson(kMovingPlatform);
    runSteps(w, 3);
    // Removed at the end of the frame while still moving; the new body placed right after
    // takes over its record in the world.
    w.rt().destroy(*w.get("Platform").getComponent<Rigidbody>());
    w.step(1);
    engine::SceneObject& fresh = w.rt().createObject("New");
    // Placed before the components are added, so the body first joins the world at x = 5 and the
    // placement does not count as a move.
    fresh.transform().setPosition({5, 0, 0});
    fresh.addComponent<engine::BoxCollider>();
    fresh.addComponent<Rigidbody>().isKinematic = true;
    auto& mover = fresh.addComponent<physics_probes::StepMover>();
    // The start matches the position set above, so the mover's first step is not a jump from
    // somewhere else.
    mover.start = {5, 0, 0};
    mover.step = {0.05f, 0, 0};
    runSteps(w, 3);
    // 0.05 in 0.02 s is 2.5 along x. The removed body moved at 5 along z, so a leftover from its
    // record would show up in the z check below.
    EXPECT_NEAR(fresh.getComponent<Rigidbody>()->velocity().x, 2.5f, 1e-3f);
    EXPECT_NEAR(fresh.getComponent<Rigidbody>()->velocity().z, 0.0f, 1e-6f);
    // Three steps of 0.05 put the new box at about 5.15. It is wide enough for the ray to hit it
    // even if it has moved a step further.
    auto hit = engine::raycast({5.15f, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &fresh);
}
