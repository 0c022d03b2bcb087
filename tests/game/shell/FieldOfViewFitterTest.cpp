// The menu camera's field of view on wide and narrow screens: unchanged where the scene's view
// is wide enough, opened up on a portrait screen so the width still shows, back on a turn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "game/shell/FieldOfViewFitter.hpp"
#include "support/TestWorld.hpp"

using Quorvath::FieldOfViewFitter;
using testing_support::TestWorld;

namespace {

// Degrees across a screen of `aspect` for a vertical field of view of `vertical` degrees.
float across(float vertical, float aspect) {
    const float rad = 3.14159265f / 180;
    return 2 * std::atan(std::tan(vertical * rad / 2) * aspect) / rad;
}

}  // namespace

TEST(FieldOfViewFitter, KeepsTheAuthoredViewWhereItIsWideEnoughAndOpensItUpWhereNot) {
    struct Row {
        float authored, minAcross, aspect;
        bool opened;
    };
    const Row rows[] = {{60, 75, 1280.0f / 720, false}, {60, 75, 1.0f, true},          {60, 75, 540.0f / 960, true},
                        {60, 75, 1080.0f / 1920, true}, {60, 30, 540.0f / 960, false}, {60, 75, 0.0f, false}};
    for (const Row& r : rows) {
        const float fitted = FieldOfViewFitter::fittedFieldOfView(r.authored, r.minAcross, r.aspect);
        if (!r.opened) {
            EXPECT_FLOAT_EQ(fitted, r.authored) << r.aspect;
            continue;
        }
        EXPECT_GT(fitted, r.authored) << r.aspect;
        EXPECT_NEAR(across(fitted, r.aspect), r.minAcross, 0.01f) << "just the width asked for, at " << r.aspect;
    }
    EXPECT_LE(FieldOfViewFitter::fittedFieldOfView(60, 170, 0.1f), 150) << "a sliver of a screen gets no fish-eye";
}

TEST(FieldOfViewFitter, FollowsTheScreenWhenItTurns) {
    TestWorld w;
    auto& screen = *w.rt().service<engine::Screen>();
    screen.setSize(540, 960);
    w.loadJson(R"({"objects": [{"name": "Camera", "components": [
        {"type": "Camera", "fieldOfView": 60}, {"type": "FieldOfViewFitter", "minHorizontalFieldOfView": 75}]}]})");
    auto& camera = *w.get("Camera").getComponent<engine::Camera>();
    EXPECT_NEAR(across(camera.fieldOfView, 540.0f / 960), 75, 0.01f) << "fitted from the first frame on";
    screen.setSize(1280, 720);
    w.step();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60) << "a wide screen shows the scene's own view";
    screen.setSize(540, 960);
    w.step();
    EXPECT_NEAR(across(camera.fieldOfView, 540.0f / 960), 75, 0.01f);
    EXPECT_FLOAT_EQ(w.get("Camera").getComponent<FieldOfViewFitter>()->authoredFieldOfView, 60);
}
