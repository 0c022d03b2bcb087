/*
 * Feeds the physics world sizes, masses, transforms and forces it cannot simulate and checks that
 * the faulty object is left out, named in the log and reported once instead of on every step. The
 * tests load a small JSON scene, run simulated time, then compare the error count, the collider
 * count and the contacts that a probe on the Gate trigger recorded. Two of them also repair the
 * data and expect the object to return without being reloaded. Error counts are cumulative within
 * a TestWorld, so each check builds on the ones before it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsProbes.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "support/TestWorld.hpp"

using engine::BoxCollider;
using engine::LogLevel;
using engine::Vec3;
using physics_probes::PhysicsProbe;
using testing_support::TestWorld;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A static trigger "Gate" at the origin and, overlapping it, "Root/Bad" with a kinematic body.
std::string scene(const std::string& badBox, const std::string& badBody = R"("isKinematic": true)") {
    // Both arguments are pasted in as bare JSON members without braces, so they must be valid
    // between the type member and the closing brace. Bad sits at x = 0.5, inside the Gate, which
    // spans -1 to 1; if it took part in physics, the probe would see it enter.
    return R"({"objects": [
        {"name": "Gate", "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "PhysicsProbe"}]},
        {"name": "Root", "children": [{"name": "Bad", "position": [0.5, 0, 0], "components": [
            {"type": "BoxCollider", )" +
           badBox + R"(}, {"type": "Rigidbody", )" + badBody + R"(}]}]}]})";
}

}  // namespace

TEST(PhysicsBadInputTest, BrokenCollidersAndBodiesAreLeftOutWithOneErrorLine) {
    struct Row {
        const char* name;
        std::string box;
        std::string body;
        const char* message;  // a fragment of the one error line
    };
    const std::vector<Row> rows = {
        {"zero size", R"("size": [0, 1, 1])", R"("isKinematic": true)", "needs every side above zero"},
        {"negative size", R"("size": [1, -2, 1])", R"("isKinematic": true)", "needs every side above zero"},
        {"dynamic body without mass", R"("size": [1, 1, 1])", R"("mass": 0, "useGravity": false)",
         "needs a mass above zero"},
        {"dynamic body with negative mass", R"("size": [1, 1, 1])", R"("mass": -1)", "needs a mass above zero"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world per row keeps the error count and the probe's events from carrying over.
        TestWorld w;
        w.loadJson(scene(row.box, row.body));
        // Half a second spans many physics steps, so a count of one also shows that the error is
        // not repeated on each step.
        w.run(0.5);
        EXPECT_EQ(w.log().count(LogLevel::Error), 1);
        // Stops here when nothing was logged, because back() on an empty list is undefined.
        ASSERT_FALSE(w.log().lines().empty());
        const std::string& line = w.log().lines().back().text;
        // The message quotes the full path, not just the object's name, so that the object can be
        // found in a nested scene.
        EXPECT_NE(line.find("\"Root/Bad\""), std::string::npos) << line;
        EXPECT_NE(line.find(row.message), std::string::npos) << line;
        EXPECT_NE(line.find("left out of physics"), std::string::npos) << line;

        auto* world = w.rt().service<engine::PhysicsWorld>();
        EXPECT_FALSE(world->contains(*w.get("Root/Bad").getComponent<BoxCollider>()));
        // The one collider left is the Gate.
        EXPECT_EQ(world->colliderCount(), 1);
        EXPECT_TRUE(w.get("Gate").getComponent<PhysicsProbe>()->events.empty());
        // The ray goes down through the spot where Bad stands. Ignoring triggers rules out the
        // Gate, so a hit could come only from the broken box.
        EXPECT_FALSE(engine::raycast({0.5f, 5, 0}, {0, -1, 0}, 10, engine::kAllLayers, engine::QueryTriggers::Ignore));
        // Compared exactly: the slightest fall or push would show.
        EXPECT_EQ(w.get("Root/Bad").transform().position(), (Vec3{0.5f, 0, 0})) << "nothing moved it";
    }
}

TEST(PhysicsBadInputTest, FixedDataBringsTheObjectBack) {
    TestWorld w;
    w.loadJson(scene(R"("size": [0, 1, 1])", R"("mass": 0)"));
    w.run(0.1);
    EXPECT_EQ(w.log().count(LogLevel::Error), 2) << "one line for the box, one for the body";
    auto& bad = w.get("Root/Bad");
    bad.getComponent<BoxCollider>()->size = {1, 1, 1};
    // Making the body kinematic is the repair here. Its mass is still 0, but the need for a mass
    // above zero applies to dynamic bodies.
    bad.getComponent<engine::Rigidbody>()->isKinematic = true;
    w.run(0.1);
    EXPECT_EQ(w.get("Gate").getComponent<PhysicsProbe>()->count("enter:Bad"), 1);
    // The count stays at two: coming back adds no error line.
    EXPECT_EQ(w.log().count(LogLevel::Error), 2);

    // Broken again: one more line, and the contact ends.
    bad.getComponent<BoxCollider>()->size = {1, 0, 1};
    w.run(0.1);
    EXPECT_EQ(w.log().count(LogLevel::Error), 3);
    // Being left out counts as leaving the trigger, so the Gate gets its exit although Bad never
    // moved away.
    EXPECT_EQ(w.get("Gate").getComponent<PhysicsProbe>()->count("exit:Bad"), 1);
}

TEST(PhysicsBadInputTest, NotANumberPositionsLeaveTheObjectOut) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Gate", "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "PhysicsProbe"}]},
        {"name": "Drifter", "position": [0.5, 0, 0], "components": [
            {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Crate", "position": [5, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
        {"name": "Sign", "position": [-5, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]}]})");
    w.run(0.1);
    auto& gate = *w.get("Gate").getComponent<PhysicsProbe>();
    EXPECT_EQ(gate.count("enter:Drifter"), 1);
    const int before = w.log().count(LogLevel::Error);

    // Three kinds of object get a NaN: a kinematic body, a dynamic body and a collider without a
    // body. The last gets it through its rotation, so checking positions alone would not be
    // enough.
    w.get("Drifter").transform().setPosition({kNaN, 0, 0});
    w.get("Crate").transform().setLocalPosition({0, kNaN, 0});
    w.get("Sign").transform().setLocalRotation(engine::Quat(kNaN, 0, 0, 0));
    w.run(0.5);
    // One line per object, although the values stay broken for the whole half second.
    EXPECT_EQ(w.log().count(LogLevel::Error), before + 3);
    EXPECT_TRUE(w.log().contains("\"Drifter\""));
    EXPECT_TRUE(w.log().contains("\"Crate\""));
    EXPECT_TRUE(w.log().contains("\"Sign\""));
    EXPECT_TRUE(w.log().contains("not a number"));
    EXPECT_EQ(gate.count("exit:Drifter"), 1);
    auto* world = w.rt().service<engine::PhysicsWorld>();
    EXPECT_EQ(world->colliderCount(), 1) << "only the gate is left";
    EXPECT_FALSE(engine::raycast({-5, 5, 0}, {0, -1, 0}, 10));

    // A sane position brings them back.
    w.get("Drifter").transform().setPosition({0.5f, 0, 0});
    w.get("Crate").transform().setLocalPosition({5, 0, 0});
    w.get("Sign").transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    w.run(0.1);
    // The Gate, Drifter, Crate and Sign are in the world again.
    EXPECT_EQ(world->colliderCount(), 4);
    // Two in total: the first contact and the one after the return.
    EXPECT_EQ(gate.count("enter:Drifter"), 2);
    EXPECT_EQ(w.log().count(LogLevel::Error), before + 3);
}

TEST(PhysicsBadInputTest, NotANumberForcesAndVelocitiesAreRefused) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Puck", "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]}]})");
    auto& rb = *w.get("Puck").getComponent<engine::Rigidbody>();
    // Lets the body join the world before it is given bad values.
    w.step(1);
    rb.addForce({kNaN, 0, 0}, engine::ForceMode::Impulse);
    rb.addTorque({0, kNaN, 0});
    rb.setVelocity({0, 0, kNaN});
    rb.setAngularVelocity({kNaN, 0, 0});
    w.run(0.2);
    // Four refused calls give four lines; unlike the broken colliders above, these are counted per
    // call.
    EXPECT_EQ(w.log().count(LogLevel::Error), 4);
    EXPECT_TRUE(w.log().contains("\"Puck\""));
    // Without gravity nothing else acts on the puck, so a position of exactly zero shows that none
    // of the four values got through.
    EXPECT_EQ(w.get("Puck").transform().position(), (Vec3{0, 0, 0}));
}
