/*
 * Feeds the pointer one position and button state per frame and checks the exact sequence of
 * events the probes record. scene() builds the JSON, pointer() sets the input and steps the world,
 * and probe() reads back what an object heard. Events pile up for a probe's whole life, so a later
 * expectation repeats the earlier events of the same test.
 */
#include <gtest/gtest.h>

#include "PhysicsProbes.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PointerPicker.hpp"
#include "engine/render/Camera.hpp"
#include "support/TestWorld.hpp"

using engine::Vec2;
using physics_probes::PhysicsProbe;
using testing_support::TestWorld;

namespace {

// The camera looks along +z from z = -10; the screen centre (540, 960) looks straight ahead.
// A billboard stands at x = 0 and another at x = 4; a glass pane in front shields the first.
const Vec2 kCentre{540, 960};

std::string scene(bool blocker) {
    std::string objects = R"(
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Billboard", "position": [0, 0, 5], "components": [
            {"type": "BoxCollider", "size": [2, 2, 0.2]}, {"type": "PhysicsProbe"}]},
        {"name": "Side", "position": [4, 0, 5], "components": [
            {"type": "BoxCollider", "size": [2, 2, 0.2]}, {"type": "PhysicsProbe"}]})";
    // The pane sits at z = 0, nearer to the camera than the billboards at z = 5. It is a trigger,
    // so the blocker test also shows that a trigger can take the pointer. The text starts with a
    // comma because it continues the object list.
    if (blocker)
        objects += R"(,
        {"name": "Glass", "position": [0, 0, 0], "components": [
            {"type": "BoxCollider", "size": [3, 3, 0.1], "isTrigger": true}, {"type": "PhysicsProbe"}]})";
    return R"({"objects": [)" + objects + "]}";
}

struct PointerPickingTest : ::testing::Test {
    TestWorld w;
    engine::Input& input() { return *w.rt().service<engine::Input>(); }
    PhysicsProbe& probe(const std::string& path) { return *w.get(path).getComponent<PhysicsProbe>(); }
    // The screen point over world point p on the billboards' plane.
    Vec2 over(engine::Vec3 p) {
        // Dereferences the main camera, so a scene with an active one must be loaded first.
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    void pointer(Vec2 at, bool held) {
        // The input must be set before the step, so that this frame picks with it.
        input().setPointer(at, held);
        w.step(1);
    }
};

}  // namespace

TEST_F(PointerPickingTest, HoverPressAndReleaseOverACollider) {
    w.loadJson(scene(false));
    pointer({10, 10}, false);
    EXPECT_TRUE(probe("Billboard").events.empty());

    pointer(kCentre, false);
    EXPECT_EQ(probe("Billboard").events, (std::vector<std::string>{"pointerEnter"}));
    EXPECT_EQ(w.rt().service<engine::PointerPicker>()->hovered(),
              w.get("Billboard").getComponent<engine::BoxCollider>());
    pointer(kCentre, true);
    // The second held frame adds no event: one press gives one pointerDown.
    pointer(kCentre, true);
    pointer(kCentre, false);
    EXPECT_EQ(probe("Billboard").events,
              (std::vector<std::string>{"pointerEnter", "pointerDown", "pointerUp", "pointerUpAsButton"}));
    pointer({10, 10}, false);
    EXPECT_EQ(probe("Billboard").events.back(), "pointerExit");
    EXPECT_TRUE(probe("Side").events.empty());
}

TEST_F(PointerPickingTest, ReleaseAwayFromThePressedColliderIsNoButtonPress) {
    w.loadJson(scene(false));
    w.step(1);
    pointer(kCentre, true);
    pointer(over({4, 0, 5}), true);
    pointer(over({4, 0, 5}), false);
    // The press stays with the collider it began on: Billboard gets pointerUp after its
    // pointerExit, but no pointerUpAsButton, as the pointer is no longer over it.
    EXPECT_EQ(probe("Billboard").events,
              (std::vector<std::string>{"pointerEnter", "pointerDown", "pointerExit", "pointerUp"}));
    EXPECT_EQ(probe("Side").events, (std::vector<std::string>{"pointerEnter"})) << "the release belongs to the press";
}

TEST_F(PointerPickingTest, ANearerBlockerShieldsTheColliderBehindIt) {
    w.loadJson(scene(true));
    w.step(1);
    pointer(kCentre, false);
    pointer(kCentre, true);
    pointer(kCentre, false);
    EXPECT_TRUE(probe("Billboard").events.empty());
    EXPECT_EQ(probe("Glass").events,
              (std::vector<std::string>{"pointerEnter", "pointerDown", "pointerUp", "pointerUpAsButton"}));

    // Past the pane's edge the other billboard is reachable.
    pointer(over({4, 0, 5}), false);
    // The line of sight from z = -10 to (4, 0, 5) crosses z = 0 at x = 4 × 10 / 15 ≈ 2.67, outside
    // the pane's half width of 1.5.
    EXPECT_EQ(probe("Glass").events.back(), "pointerExit");
    EXPECT_EQ(probe("Side").events, (std::vector<std::string>{"pointerEnter"}));
}

TEST_F(PointerPickingTest, ColliderSwitchedOffUnderThePointerGetsExit) {
    w.loadJson(scene(false));
    pointer(kCentre, false);
    w.get("Billboard").getComponent<engine::BoxCollider>()->setEnabled(false);
    // The pointer has not moved; the exit comes only from the collider being off.
    w.step(1);
    EXPECT_EQ(probe("Billboard").events, (std::vector<std::string>{"pointerEnter", "pointerExit"}));
    // Without a main camera nothing is hovered and nothing breaks.
    w.get("Billboard").getComponent<engine::BoxCollider>()->setEnabled(true);
    w.get("Camera").setActive(false);
    pointer(kCentre, true);
    pointer(kCentre, false);
    // Still the two events from before: the press and release added none, although the collider is
    // on again.
    EXPECT_EQ(probe("Billboard").events.size(), 2u);
}
