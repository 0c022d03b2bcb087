// The physics world syncs only what moved, yet every query sees the scene as it is when
// asked: moves, parent moves, new parents and bodies that come and go between steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using engine::Vec3;
using testing_support::TestWorld;

namespace {

// A box 10 ahead on z under a pivot at the origin, and a lone post at x = 5.
const char* kYard = R"({"objects": [
    {"name": "Pivot", "children": [
        {"name": "Box", "position": [0, 0, 10], "components": [{"type": "BoxCollider"}]}]},
    {"name": "Post", "position": [5, 0, 0], "components": [{"type": "BoxCollider"}]}]})";

const engine::SceneObject* hitAlongX(float z) {
    auto hit = engine::raycast({-20, 0, z}, {1, 0, 0}, 100);
    return hit ? hit->object : nullptr;
}

}  // namespace

TEST(PhysicsSyncTest, RaysSeeEveryMoveMadeEarlierInTheSameFrame) {
    struct Case {
        const char* what;
        std::function<void(TestWorld&)> move;
        float z;            // where a ray along x now meets the box
        const char* found;  // what it meets there
    };
    const Case cases[] = {
        {"the box itself",
         [](TestWorld& w) {
             w.get("Pivot/Box").transform().setPosition({0, 0, 30});
         },
         30, "Box"},
        {"the box's parent",
         [](TestWorld& w) {
             w.get("Pivot").transform().setPosition({0, 0, 15});
         },
         25, "Box"},
        {"the parent's turn",
         [](TestWorld& w) {
             w.get("Pivot").transform().setEulerAngles({0, 180, 0});
         },
         -10, "Box"},
        {"the parent's scale",
         [](TestWorld& w) {
             w.get("Pivot").transform().setLocalScale({1, 1, 2});
         },
         20, "Box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        w.loadJson(kYard);
        w.step(2);
        ASSERT_EQ(hitAlongX(10), &w.get("Pivot/Box"));
        c.move(w);
        EXPECT_EQ(hitAlongX(c.z), &w.get(std::string("Pivot/") + c.found)) << "seen at once, before any step";
        EXPECT_EQ(hitAlongX(10), nullptr) << "nothing left at the old place";
        w.step();
        EXPECT_EQ(hitAlongX(c.z), &w.get(std::string("Pivot/") + c.found)) << "and after the step";
    }
}

TEST(PhysicsSyncTest, MovesBetweenQueriesAreEachSeen) {
    TestWorld w;
    w.loadJson(kYard);
    w.step();
    auto& post = w.get("Post").transform();
    for (int i = 1; i <= 5; ++i) {
        post.setPosition({5, 0, 3.0f * static_cast<float>(i)});
        EXPECT_EQ(hitAlongX(3.0f * static_cast<float>(i)), &w.get("Post")) << i;
        EXPECT_EQ(hitAlongX(3.0f * static_cast<float>(i - 1)), nullptr) << i;
    }
}

TEST(PhysicsSyncTest, AColliderFollowsTheBodyOfItsNewParent) {
    TestWorld w;
    // A static trigger and a static box in it make no contact; under a kinematic body the box
    // moves with the body and touches the trigger.
    w.loadJson(R"({"objects": [
        {"name": "Zone", "components": [{"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true}]},
        {"name": "Plank", "components": [{"type": "BoxCollider"}]},
        {"name": "Lift", "position": [0, 20, 0], "components": [{"type": "Rigidbody", "isKinematic": true}]}]})");
    auto* world = w.rt().service<engine::PhysicsWorld>();
    w.step(3);
    EXPECT_EQ(world->contactCount(), 0u);

    w.get("Plank").setParent(&w.get("Lift"));  // keeps its world pose, still inside the zone
    w.step(3);
    EXPECT_EQ(world->contactCount(), 1u) << "now it moves with a body";

    w.get("Lift").transform().setPosition({0, 40, 0});
    auto hit = engine::raycast({-20, 20, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &w.get("Lift/Plank")) << "the body's move carried it along at once";
    w.step(3);
    EXPECT_EQ(world->contactCount(), 0u);
}

TEST(PhysicsSyncTest, AChildColliderMovedBeforeItsBodyInOneFrameTakesItsPlaceInTheBodyFromTheBodysNewPose) {
    // The child's move is reported first; its place in the cart's shape must still be worked
    // out from where the cart is after its own move. A crate dropped over the blade's new place
    // lands on it only if the simulation has the blade there.
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Cart", "components": [{"type": "Rigidbody", "isKinematic": true}], "children": [
            {"name": "Blade", "position": [0, 0, 2], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]}]}]})");
    w.step(3);
    w.get("Cart/Blade").transform().setLocalPosition({0, 0, 4});
    w.get("Cart").transform().setPosition({10, 0, 0});
    engine::SceneObject& crate = w.rt().createObject("Crate");
    crate.transform().setPosition({10, 3, 4});
    crate.addComponent<engine::BoxCollider>();
    crate.addComponent<engine::Rigidbody>();
    w.run(2);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f) << "resting on the blade";
    EXPECT_NEAR(crate.transform().position().x, 10.0f, 0.05f);
}

TEST(PhysicsSyncTest, BodiesAddedAndRemovedAtRunTimeClaimAndReleaseTheirColliders) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Zone", "components": [{"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true}]},
        {"name": "Cart", "children": [{"name": "Crate", "components": [{"type": "BoxCollider"}]}]}]})");
    auto* world = w.rt().service<engine::PhysicsWorld>();
    w.step(3);
    EXPECT_EQ(world->contactCount(), 0u) << "static against static";

    auto& rb = w.get("Cart").addComponent<engine::Rigidbody>();
    rb.isKinematic = true;
    w.step(3);
    EXPECT_EQ(world->contactCount(), 1u) << "the crate now moves with the cart's body";

    rb.setEnabled(false);
    w.step(3);
    EXPECT_EQ(world->contactCount(), 0u) << "static again once the body is off";
    rb.setEnabled(true);
    w.step(3);
    EXPECT_EQ(world->contactCount(), 1u);
}

TEST(PhysicsSyncTest, SettingsEditedInPlaceAreSeenByTheNextQueryAndStep) {
    // A ray along x at z = 10.8 misses the unit box at z = 10 until an edit reaches it.
    struct Case {
        const char* what;
        std::function<void(engine::BoxCollider&)> edit;
        bool hitsUsingTriggers, hitsIgnoringTriggers;
    };
    const Case cases[] = {
        {"size",
         [](engine::BoxCollider& b) {
             b.size = {1, 1, 2};
         },
         true, true},
        {"centre",
         [](engine::BoxCollider& b) {
             b.center = {0, 0, 0.6f};
         },
         true, true},
        {"trigger flag and size",
         [](engine::BoxCollider& b) {
             b.isTrigger = true;
             b.size = {1, 1, 2};
         },
         true, false},
        {"size through the reflection table",
         [](engine::BoxCollider& b) {
             engine::LoadContext ctx("edit", nullptr);
             b.type().field("size")->load(&b, engine::Json::array({1, 1, 2}), ctx);
         },
         true, true},
        {"the same value again",
         [](engine::BoxCollider& b) {
             b.size = {1, 1, 1};
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        w.loadJson(kYard);
        w.step(2);
        ASSERT_EQ(hitAlongX(10.8f), nullptr);
        c.edit(*w.get("Pivot/Box").getComponent<engine::BoxCollider>());
        auto ignoring = [] {
            return engine::raycast({-20, 0, 10.8f}, {1, 0, 0}, 100, engine::kDefaultRaycastLayers,
                                   engine::QueryTriggers::Ignore);
        };
        EXPECT_EQ(hitAlongX(10.8f) != nullptr, c.hitsUsingTriggers) << "seen at once, before any step";
        EXPECT_EQ(ignoring().has_value(), c.hitsIgnoringTriggers);
        w.step();
        EXPECT_EQ(hitAlongX(10.8f) != nullptr, c.hitsUsingTriggers) << "and after the step";
        EXPECT_EQ(ignoring().has_value(), c.hitsIgnoringTriggers);
    }
}
