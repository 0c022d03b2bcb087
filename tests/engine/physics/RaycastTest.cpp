/*
 * Checks ray and sphere queries against small scenes whose face positions can be worked out by
 * hand. Most tests load kStreet, cast from a known point and compare the distance with the gap to
 * the expected face. Layer masks and the trigger setting decide which boxes count. The later tests
 * move, rotate and scale boxes, pass in odd arguments, and probe a few millimetres either side of
 * edges and ray ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using engine::QueryTriggers;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// Must match the "layer": 8 that the scenes give their ground.
constexpr int kGroundLayer = 8;
// Masks hold one bit per layer, so layer 8 is 1 << 8 = 256.
constexpr int kGroundMask = 1 << kGroundLayer;

// A street: the ground slab (top at y = 0) on the ground layer, a trigger crate and a solid
// wall ahead of a car at the origin facing +z, a box on the ray-ignoring layer in between,
// and the car's own box around the origin.
const char* kStreet = R"({"objects": [
    {"name": "Ground", "layer": 8, "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [100, 1, 100]}]},
    {"name": "Car", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "size": [3, 1, 3]}]},
    {"name": "Ghost", "layer": 2, "position": [1, 0.7, 2], "components": [{"type": "BoxCollider"}]},
    {"name": "Crate", "position": [1, 0.7, 4], "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "Wall", "position": [1, 0.7, 8], "components": [{"type": "BoxCollider", "size": [4, 2, 1]}]}]})";

}  // namespace

TEST(RaycastTest, GroundRayFromTenAboveHitsTheGroundTopOnly) {
    TestWorld w;
    w.loadJson(kStreet);
    // From 10 above the car, 20 long, ground layer only: the car's box is skipped.
    const Vec3 origin = Vec3{0.3f, 0.5f, 0.2f} + Vec3{0, 10, 0};
    auto hit = engine::raycast(origin, {0, -1, 0}, 20, kGroundMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &w.get("Ground"));
    EXPECT_EQ(hit->collider, w.get("Ground").getComponent<engine::BoxCollider>());
    EXPECT_NEAR(hit->point.x, 0.3f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 0.2f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // The origin is at y = 0.5 + 10 = 10.5 and the slab's top at y = 0. That is also why a ray of
    // length 10 falls short below.
    EXPECT_NEAR(hit->distance, 10.5f, 1e-3f);

    // Without the mask the car's roof is nearer.
    auto any = engine::raycast(origin, {0, -1, 0}, 20);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->object, &w.get("Car"));
    // The car's box is centred at y = 0.5 and 1 high, so its roof is at y = 1.
    EXPECT_NEAR(any->point.y, 1.0f, 1e-4f);

    // Too short to reach the ground.
    EXPECT_FALSE(engine::raycast(origin, {0, -1, 0}, 10, kGroundMask));
}

TEST(RaycastTest, WhiskerSkipsTheIgnoredLayerAndTheBoxItStartsInside) {
    TestWorld w;
    w.loadJson(kStreet);
    // Starts inside the car's box, passes the layer-2 box, then meets the trigger crate.
    const Vec3 start{1, 0.7f, 0};
    // The car's box reaches 1.5 from the origin in x and z, so a start at (1, 0.7, 0) is inside it
    // and the ray does not report it.
    auto hit = engine::raycast(start, {0, 0, 1}, 10, engine::kDefaultRaycastLayers, QueryTriggers::Use);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &w.get("Crate"));
    // The crate is centred at z = 4 and 1 deep, so its near face is at 3.5.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

    auto solidOnly = engine::raycast(start, {0, 0, 1}, 10, engine::kDefaultRaycastLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(solidOnly);
    EXPECT_EQ(solidOnly->object, &w.get("Wall"));
    // With triggers ignored the ray goes on through the crate to the wall, whose near face is at 8
    // - 0.5 = 7.5.
    EXPECT_NEAR(solidOnly->distance, 7.5f, 1e-3f);

    // Asked for explicitly, layer 2 is hit like any other.
    auto ghost = engine::raycast(start, {0, 0, 1}, 10, engine::kAllLayers);
    ASSERT_TRUE(ghost);
    // The ghost's near face is at z = 1.5, ahead of the crate's at 3.5, so it becomes the nearest
    // hit once its layer is in the mask.
    EXPECT_EQ(ghost->object, &w.get("Ghost"));

    // The whisker is 3 long in the game: nothing counts within reach.
    EXPECT_FALSE(engine::raycast(start, {0, 0, 1}, 3));
}

TEST(RaycastTest, RaycastAllListsHitsNearestFirst) {
    TestWorld w;
    w.loadJson(kStreet);
    auto hits = engine::raycastAll({1, 0.7f, -5}, {0, 0, 2}, 20);  // direction need not be unit length
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.object->name());
    // The ghost is missing because the default layers leave out layer 2, and the ground because
    // the ray runs at y = 0.7, above its top. The car is listed here since this ray starts outside
    // it.
    EXPECT_EQ(names, (std::vector<std::string>{"Car", "Crate", "Wall"}));
    ASSERT_EQ(hits.size(), 3u);
    // Distances are in world units whatever the direction's length: from z = -5 to the car's back
    // at z = -1.5 is 3.5, not the 1.75 that counting in steps of the given vector would yield.
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_LT(hits[1].distance, hits[2].distance);
}

TEST(RaycastTest, OverlapSphereFindsTouchingColliders) {
    TestWorld w;
    w.loadJson(kStreet);
    auto found = engine::overlapSphere({1, 0.7f, 4}, 0.6f);
    // The sphere spans z from 3.4 to 4.6 and y from 0.1 to 1.3, so it clears the ghost (up to z =
    // 2.5), the wall (from z = 7.5) and the ground.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->object(), &w.get("Crate"));
    // All layers are asked for, so only the trigger setting can be what drops the crate.
    EXPECT_TRUE(engine::overlapSphere({1, 0.7f, 4}, 0.6f, engine::kAllLayers, QueryTriggers::Ignore).empty());
    EXPECT_EQ(engine::overlapSphere({0, 0, 0}, 0.1f).size(), 2u) << "the ground and the car meet at the origin";
    EXPECT_EQ(engine::overlapSphere({0, 0, 0}, 0.1f, kGroundMask).size(), 1u);
}

TEST(RaycastTest, RaysSeeCollidersMovedAddedAndSwitchedOffByCode) {
    TestWorld w;
    w.loadJson(kStreet);
    auto& wall = w.get("Wall");
    wall.transform().setPosition({1, 0.7f, 6});
    auto hit = engine::raycast({1, 0.7f, 5}, {0, 0, 1}, 10, engine::kDefaultRaycastLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    // The wall's near face is now at 6 - 0.5 = 5.5, and the ray starts at z = 5.
    EXPECT_NEAR(hit->distance, 0.5f, 1e-3f) << "moved in this frame, seen at once";

    wall.getComponent<engine::BoxCollider>()->setEnabled(false);
    // Nothing else lies ahead: the crate ends at z = 4.5, behind the start.
    EXPECT_FALSE(engine::raycast({1, 0.7f, 5}, {0, 0, 1}, 10, engine::kDefaultRaycastLayers, QueryTriggers::Ignore));

    auto& post = w.rt().createObject("Post");
    post.transform().setPosition({1, 0.7f, 7});
    post.addComponent<engine::BoxCollider>();
    hit = engine::raycast({1, 0.7f, 5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &post);

    // With automatic syncing off, queries see the world as the last step left it.
    auto* world = w.rt().service<engine::PhysicsWorld>();
    world->setAutoSyncTransforms(false);
    post.transform().setPosition({1, 0.7f, 9});
    hit = engine::raycast({1, 0.7f, 5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    // The post has moved to z = 9, yet the hit is still on its old near face at 7 - 0.5 = 6.5.
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    // Frames last 1/60 s and physics steps 0.02 s, so a single frame may pass without a step; two
    // cannot.
    w.step(2);
    hit = engine::raycast({1, 0.7f, 5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    // The step has taken the move over: the near face is at 9 - 0.5 = 8.5.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST(RaycastTest, RotatedAndScaledBoxesAreHitWhereTheyAre) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Pivot", "position": [0, 0, 10], "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
            {"name": "Plank", "position": [1, 0, 0], "components": [
                {"type": "BoxCollider", "size": [1, 1, 4], "center": [0, 0, 0.5]}]}]}]})");
    // The plank's centre: pivot + R(90°) × 2 × (1, 0, 0.5) = (1, 0, 8); along world x it is 8 long.
    auto b = w.get("Pivot/Plank").getComponent<engine::BoxCollider>()->bounds();
    EXPECT_NEAR(b.center().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.center().z, 8.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 8.0f, 1e-4f);
    // The quarter turn lays the plank's 1-unit x side along world z, and the scale doubles it to
    // 2.
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
    auto hit = engine::raycast({-10, 0, 8}, {1, 0, 0}, 50);
    ASSERT_TRUE(hit);
    // The box is 8 long about x = 1, so its near end is at 1 - 4 = -3.
    EXPECT_NEAR(hit->point.x, -3.0f, 1e-3f);
}

TEST(RaycastTest, OddRayArgumentsHitNothing) {
    TestWorld w;
    w.loadJson(kStreet);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(engine::raycast({0, 5, 0}, {0, 0, 0}, 10)) << "no direction";
    EXPECT_FALSE(engine::raycast({0, 5, 0}, {0, -1, 0}, 0)) << "no length";
    EXPECT_FALSE(engine::raycast({0, 5, 0}, {0, -1, 0}, -3));
    EXPECT_TRUE(engine::raycast({0, 5, 0}, {0, -1, 0}, inf)) << "an endless ray reaches the car";
    // Counted after the calls with no direction or no length, so that the sum below covers just
    // the three calls given a NaN, which log one error apiece.
    const int before = w.log().count(engine::LogLevel::Error);
    EXPECT_FALSE(engine::raycast({nan, 5, 0}, {0, -1, 0}, 10));
    EXPECT_TRUE(engine::raycastAll({0, 5, 0}, {0, nan, 0}, 10).empty());
    EXPECT_TRUE(engine::overlapSphere({0, nan, 0}, 1).empty());
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), before + 3);
    EXPECT_TRUE(w.log().contains("not a number"));
}

TEST(RaycastTest, GroundRayIsPreciseFarFromTheCentreOfALargeScaledBox) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Ground", "layer": 8, "position": [0, -0.5, 0], "scale": [200, 1, 2000],
        "components": [{"type": "BoxCollider"}]}]})");
    // The scaled slab reaches 1000 either way along z, so each of these points is over it, some
    // far from its centre.
    for (float z : {0.0f, 30.0f, 400.0f, -900.0f}) {
        auto hit = engine::raycast({7, 10, z}, {0, -1, 0}, 20, kGroundMask);
        ASSERT_TRUE(hit) << z;
        EXPECT_NEAR(hit->point.y, 0, 1e-3) << z;
    }
}

TEST(RaycastTest, BoxesAreHitExactlyUpToTheirEdgesAndTheRaysEnd) {
    // A car-sized box turned 30° about y; rays are given in its own frame and turned with it,
    // a few millimetres either side of its faces, edges and the rays' ends.
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Car", "position": [5, 0, 5], "rotation": [0, 30, 0], "components": [
            {"type": "BoxCollider", "size": [1.8, 1.4, 4], "isTrigger": true}]}]})");
    // The car's scale is 1, so turning a case into world space leaves its lengths and hit
    // distances as given in the box's frame.
    const engine::Transform& car = w.get("Car").transform();
    const Vec3 back{0, 0, -1}, roof{0, 1, 0}, none{0, 0, 0};
    struct Case {
        const char* what;
        Vec3 from, dir;  // in the box's frame
        float length;
        // Measured along the unit direction, in world units.
        float hitAt;  // < 0: no hit
        Vec3 normal;  // of the face hit, in the box's frame
    };
    // Half sizes are 0.9, 0.7 and 2, so the sides are at x = ±0.9, the roof at y = 0.7 and the
    // back at z = -2. A ray from z = -4.995 ends at -2.005 with length 2.99, 5 mm short, and at
    // -1.995 with length 3, where it hits after 2.995. Down from y = 5, the roof is 4.3 away.
    const Case cases[] = {
        {"passes 4 mm beside a side", {0.904f, 0, -3}, {0, 0, 1}, 3, -1, none},
        {"grazes 4 mm inside a side", {0.896f, 0, -3}, {0, 0, 1}, 3, 1, back},
        {"ends 5 mm short of the back", {0, 0, -4.995f}, {0, 0, 1}, 2.99f, -1, none},
        {"ends 5 mm past the back", {0, 0, -4.995f}, {0, 0, 1}, 3.0f, 2.995f, back},
        {"starts 2 mm out of the back", {0, 0.3f, -2.002f}, {0, 0, 1}, 3, 0.002f, back},
        {"starts inside", {0, 0, 0}, {0, 0, 1}, 3, -1, none},
        {"misses an edge by 5 mm", {-3, 0.705f, 0}, {1, 0, 0}, 10, -1, none},
        {"down onto the roof", {0.5f, 5, 1}, {0, -1, 0}, 10, 4.3f, roof},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 from = car.transformPoint(c.from);
        // Directions are only rotated; transformPoint would add the car's position too.
        const Vec3 dir = car.rotation() * c.dir;
        auto hit = engine::raycast(from, dir, c.length);
        auto all = engine::raycastAll(from, dir, c.length);
        if (c.hitAt < 0) {
            EXPECT_FALSE(hit);
            // Both queries must agree on a miss as well as on a hit.
            EXPECT_TRUE(all.empty());
            continue;
        }
        ASSERT_TRUE(hit);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_NEAR(hit->distance, c.hitAt, 1e-4f);
        EXPECT_LT(hit->distance, c.length);
        EXPECT_NEAR(glm::length(hit->point - (from + dir * hit->distance)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(hit->normal - car.rotation() * c.normal), 0.0f, 1e-4f);
        // Exact on purpose: both queries must give the very same distance for one ray and box, not
        // just a close one.
        EXPECT_EQ(all[0].distance, hit->distance);
    }
}
