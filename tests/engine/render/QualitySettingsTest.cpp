// Rendering quality: the values the shell applies, and refusal of bad ones.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRenderData.hpp"
#include "engine/render/QualitySettings.hpp"
#include "engine/render/ReflectionProbe.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// w must stay declared above q, because members are initialised in order and q is bound to a
// service inside w's runtime. Each test gets a new fixture, so it starts from the default
// settings.
struct QualitySettingsTest : ::testing::Test {
    TestWorld w;
    QualitySettings& q = *w.rt().service<QualitySettings>();
};
}  // namespace

TEST_F(QualitySettingsTest, ShellValuesAreAppliedAndStay) {
    q.setRenderScale(1.2f);
    q.setShadowDistance(40);
    q.setShadowCascades(1);
    q.setPipelineBatching(true);
    q.setAntiAliasing(4);
    q.setSoftShadows(false);
    q.setVSyncCount(1);
    q.setTextureQuality(1);
    q.setAnisotropicFiltering(AnisotropicFiltering::ForceEnable);
    q.setDynamicBatching(true);
    q.setStaticBatching(false);
    // The scene load and the step come after the setters, so the checks below show that neither
    // puts the defaults back.
    w.loadJson(R"({"objects": [{"name": "Other"}]})", "Main Menu");
    w.step();
    EXPECT_FLOAT_EQ(q.renderScale(), 1.2f);
    EXPECT_FLOAT_EQ(q.shadowDistance(), 40);
    EXPECT_EQ(q.shadowCascades(), 1);
    EXPECT_TRUE(q.pipelineBatching());
    EXPECT_EQ(q.antiAliasing(), 4);
    EXPECT_FALSE(q.softShadows());
    EXPECT_EQ(q.vSyncCount(), 1);
    EXPECT_EQ(q.textureQuality(), 1);
    EXPECT_EQ(q.anisotropicFiltering(), AnisotropicFiltering::ForceEnable);
    EXPECT_TRUE(q.dynamicBatching());
    EXPECT_FALSE(q.staticBatching());
    // Every value set above is inside its accepted range, so a warning or an error here means a
    // valid value was refused or clamped.
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
    EXPECT_EQ(w.log().count(LogLevel::Warning), 0);
}

TEST_F(QualitySettingsTest, OutOfRangeValuesAreClampedWithAWarning) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, which is why the rows
        // receive the settings as a parameter instead of capturing q.
        void (*set)(QualitySettings&);
        // Integer settings are widened to float so that all rows share one expected column;
        // numbers this small convert exactly.
        float (*get)(const QualitySettings&);
        float expected;
    };
    const Case cases[] = {
        {"render scale high", [](QualitySettings& s) { s.setRenderScale(5); },
         [](const QualitySettings& s) { return s.renderScale(); }, 2},
        {"render scale low", [](QualitySettings& s) { s.setRenderScale(0); },
         [](const QualitySettings& s) { return s.renderScale(); }, 0.1f},
        {"shadow distance", [](QualitySettings& s) { s.setShadowDistance(-3); },
         [](const QualitySettings& s) { return s.shadowDistance(); }, 0},
        {"cascades high", [](QualitySettings& s) { s.setShadowCascades(9); },
         [](const QualitySettings& s) { return float(s.shadowCascades()); }, 4},
        {"cascades low", [](QualitySettings& s) { s.setShadowCascades(0); },
         [](const QualitySettings& s) { return float(s.shadowCascades()); }, 1},
        {"vsync", [](QualitySettings& s) { s.setVSyncCount(7); },
         [](const QualitySettings& s) { return float(s.vSyncCount()); }, 4},
        {"texture quality", [](QualitySettings& s) { s.setTextureQuality(-1); },
         [](const QualitySettings& s) { return float(s.textureQuality()); }, 0},
    };
    for (const auto& c : cases) {
        // Clearing per row makes the count below belong to this row alone; without it the second
        // row would already see 2 warnings. The settings are not reset, so "render scale low"
        // starts from the 2 left by the row before it.
        w.log().clear();
        c.set(q);
        EXPECT_FLOAT_EQ(c.get(q), c.expected) << c.what;
        EXPECT_EQ(w.log().count(LogLevel::Warning), 1) << c.what;
    }
}

TEST_F(QualitySettingsTest, InvalidValuesAreRefusedAndTheOldOnesKept) {
    q.setRenderScale(1.5f);
    q.setRenderScale(std::nanf(""));
    EXPECT_FLOAT_EQ(q.renderScale(), 1.5f);
    q.setShadowDistance(std::nanf(""));
    // No distance was set in this test, so the value kept after the NaN is the default of 50.
    EXPECT_FLOAT_EQ(q.shadowDistance(), 50);
    q.setAntiAliasing(8);
    q.setAntiAliasing(3);
    EXPECT_EQ(q.antiAliasing(), 8);
    // The three errors are the NaN scale, the NaN distance and the 3 samples; setting 8 samples
    // logs none.
    EXPECT_EQ(w.log().count(LogLevel::Error), 3);
    // One sample is accepted and stored as 0, unlike the 3 above, which left the earlier 8 in
    // place.
    q.setAntiAliasing(1);
    EXPECT_EQ(q.antiAliasing(), 0) << "one sample is no multisampling";
}

TEST(CameraRenderData, MainCameraAntialiasingIsSetThroughItsRenderData) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera"}, {"type": "CameraRenderData", "antialiasing": "None"}]},
        {"name": "Probe", "components": [{"type": "ReflectionProbe", "size": [20, 10, 40], "importance": 2}]}]})");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* data = cam->object().getComponent<CameraRenderData>();
    ASSERT_NE(data, nullptr);
    data->antialiasing = CameraAntialiasing::FastApproximate;
    // The component is looked up again by object name, so the write through the pointer must have
    // reached the scene's own component.
    EXPECT_EQ(w.get("Main Camera").getComponent<CameraRenderData>()->antialiasing, CameraAntialiasing::FastApproximate);
    auto* probe = w.get("Probe").getComponent<ReflectionProbe>();
    ASSERT_NE(probe, nullptr);
    // Three different extents are used, so swapped axes would show.
    EXPECT_EQ(probe->size, Vec3(20, 10, 40));
    EXPECT_EQ(probe->importance, 2);
}
