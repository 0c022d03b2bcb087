// The menu camera switcher: glides to each anchor and snaps there, keys, the first request,
// the return to the starting pose and long frames.
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Euler.hpp"
#include "game/menu/MainMenuCameraSwitchManager.hpp"
#include "support/TestWorld.hpp"

using Quorvath::MainMenuCameraSwitchManager;
using testing_support::TestWorld;

namespace {

// The three anchors differ in position, and two of them carry a rotation, so ending on the wrong
// one shows up in both comparisons. The Camera's own place (0, 3, -6) is the pose the return tests
// expect, and one of them repeats it as a literal: change both together.
constexpr const char* kScene = R"({"objects": [
    {"name": "Player Anchor", "position": [-3, 2, 4], "rotation": [0, 45, 0]},
    {"name": "Car Anchor", "position": [3, 1.5, 5]},
    {"name": "Missions Anchor", "position": [0, 6, 40], "rotation": [30, 0, 0]},
    {"name": "Camera", "position": [0, 3, -6], "components": [{"type": "MainMenuCameraSwitchManager",
        "playerTransform": "Player Anchor", "carTransform": "Car Anchor", "missionsTransform": "Missions Anchor"}]}]})";

struct MenuCamera : ::testing::Test {
    TestWorld w;
    void SetUp() override {
        w.loadJson(kScene, "Main Menu");
        // One frame runs before each test body, so a pose read there is the camera's pose after
        // its first frame, not just the loaded one.
        w.step();
    }
    // Looked up afresh on each call and dereferenced unchecked, so the scene must keep an object
    // called Camera that carries this component.
    MainMenuCameraSwitchManager& cam() { return *w.get("Camera").getComponent<MainMenuCameraSwitchManager>(); }
    engine::Transform& tr() { return w.get("Camera").transform(); }
    // Counts matches over the whole log so far. Nothing here clears the log, so a test that makes
    // several glides must compare with a count taken earlier.
    int arrivals() {
        int n = 0;
        for (auto& l : w.log().lines()) n += l.text == "Camera reached the target position.";
        return n;
    }
};

}  // namespace

TEST_F(MenuCamera, EachGlideEndsExactlyOnItsAnchor) {
    struct Row {
        // A pointer to member lets one loop drive the three request methods through the same
        // checks.
        void (MainMenuCameraSwitchManager::*request)();
        const char* anchor;
    };
    const Row rows[] = {{&MainMenuCameraSwitchManager::MoveToCar, "Car Anchor"},
                        {&MainMenuCameraSwitchManager::MoveToPlayer, "Player Anchor"},
                        {&MainMenuCameraSwitchManager::MoveToMissions, "Missions Anchor"}};
    for (const Row& r : rows) {
        const int before = arrivals();
        (cam().*r.request)();
        EXPECT_TRUE(cam().isMoving);
        w.step();
        EXPECT_NE(tr().position(), w.get(r.anchor).transform().position()) << "a glide, not a jump";
        // run takes seconds and step takes frames, so this gives the glide ten seconds to finish.
        w.run(10);
        EXPECT_FALSE(cam().isMoving) << r.anchor;
        // Exact equality is meant. A glide that covers a share of the remaining way each frame
        // only comes closer, so it takes the final snap to land on the anchor itself.
        EXPECT_EQ(tr().position(), w.get(r.anchor).transform().position()) << r.anchor;
        // Rotations are compared by the angle between them, in degrees, because a quaternion and
        // its negative stand for the same rotation and would fail a plain equality.
        EXPECT_LT(MainMenuCameraSwitchManager::rotationGap(tr().rotation(), w.get(r.anchor).transform().rotation()),
                  1e-3f)
            << r.anchor;
        EXPECT_EQ(arrivals(), before + 1) << "arrival logged once " << r.anchor;
    }
}

TEST_F(MenuCamera, TheFirstRequestWorksAndTheGlideShrinksByTheRateEachFrame) {
    const engine::Vec3 start = tr().position();
    cam().MoveToCar();
    w.step();
    const engine::Vec3 target = w.get("Car Anchor").transform().position();
    // The rate is 2 a second. The way from (0, 3, -6) to (3, 1.5, 5) is 11.5 long; at 1/60 s a
    // frame t is 1/30, so about 11.12 must be left after one frame.
    const float t = 2 * w.frameTime();
    EXPECT_NEAR(glm::distance(tr().position(), target), glm::distance(start, target) * (1 - t), 1e-4f);
}

TEST_F(MenuCamera, InitialPoseRequestAloneDoesNotMoveButReturnsAfterAView) {
    const engine::Vec3 start = tr().position();
    // No view has been requested yet, so there is nothing to return from: the request must be
    // dropped and leave inputReceived false. The same call after MoveToMissions does bring the
    // camera back.
    cam().SetCameraToInitialPosition();
    w.run(1);
    EXPECT_EQ(tr().position(), start);
    EXPECT_FALSE(cam().inputReceived);
    cam().MoveToMissions();
    w.run(10);
    cam().SetCameraToInitialPosition();
    w.run(10);
    EXPECT_EQ(tr().position(), start);
    EXPECT_FALSE(cam().isMoving);
}

TEST_F(MenuCamera, KeysSwitchViewsTheFirstPressedWins) {
    auto& input = *w.rt().service<engine::Input>();
    // Both presses are waiting when the next frame runs, so that frame has to choose one. The
    // missing return message shows that C was not handled as well.
    input.pressButton("X");
    input.pressButton("C");
    w.step();
    EXPECT_TRUE(w.log().contains("Switching to Car view."));
    EXPECT_FALSE(w.log().contains("Returning to initial camera position."));
    EXPECT_EQ(cam().targetPosition, w.get("Car Anchor").transform().position());
    w.run(10);
    input.pressButton("Z");
    w.step();
    EXPECT_TRUE(w.log().contains("Switching to Player view."));
    w.run(10);
    EXPECT_EQ(tr().position(), w.get("Player Anchor").transform().position());
    // C leads back to the pose the scene gave the camera, not to the view shown before this one.
    input.pressButton("C");
    w.run(10);
    EXPECT_TRUE(w.log().contains("Returning to initial camera position."));
    EXPECT_EQ(tr().position(), engine::Vec3(0, 3, -6));
}

TEST_F(MenuCamera, InterruptedGlideTurnsToTheNewTarget) {
    cam().MoveToMissions();
    // After 0.2 s, 12 frames at 29/30 each, about two thirds of the way is still left, so the
    // second request falls in the middle of a glide.
    w.run(0.2);
    cam().MoveToPlayer();
    w.run(10);
    EXPECT_EQ(tr().position(), w.get("Player Anchor").transform().position());
    // The abandoned glide must not log an arrival; the single line belongs to the player anchor.
    EXPECT_EQ(arrivals(), 1);
}

TEST_F(MenuCamera, EdgesTargetAlreadyReachedAndLongFrame) {
    cam().MoveToCar();
    w.run(10);
    const int before = arrivals();
    cam().MoveToCar();
    w.step();
    EXPECT_EQ(arrivals(), before + 1) << "a request for the pose it stands on snaps at once";
    cam().MoveToMissions();
    // Frames are capped at 1/3 s, so a scaled frame of 0.6 s: 2 × 0.6 clamps to 1, the whole way at once.
    w.rt().setTimeScale(2);
    // 0.3 s stays under the cap, so the time scale has to do the rest: even a full 1/3 s frame
    // unscaled would give t = 2/3 and leave the camera short of the anchor.
    w.rt().frame(0.3f);
    EXPECT_EQ(tr().position(), w.get("Missions Anchor").transform().position());
    EXPECT_FALSE(cam().isMoving);
}

TEST_F(MenuCamera, RotationGapIsZeroForNearlyEqualRotations) {
    // The scalar part comes first, so this is the identity rotation.
    const engine::Quat id{1, 0, 0, 0};
    EXPECT_EQ(MainMenuCameraSwitchManager::rotationGap(id, id), 0);
    EXPECT_EQ(MainMenuCameraSwitchManager::rotationGap(id, -id), 0) << "the same rotation, other sign";
    EXPECT_NEAR(MainMenuCameraSwitchManager::rotationGap(id, engine::eulerToQuat({0, 90, 0})), 90, 1e-3f);
}
