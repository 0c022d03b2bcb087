/*
 * Loads small scenes holding a QualityEnhancer, runs one step, and reads the result from the
 * places the component writes to: the QualitySettings service, the main camera's render data and a
 * texture made before the load. The fixture splices extra JSON fields into the component, so the
 * same scene serves for the defaults and for overridden values. The closing test is independent of
 * the fixture and loads two scenes in a row to see which keep-alive object remains.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/CameraRenderData.hpp"
#include "engine/render/QualitySettings.hpp"
#include "engine/render/Texture.hpp"
#include "game/shell/NonDestroyable.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

struct QualityTest : ::testing::Test {
    // Must stay declared before the texture, whose initializer calls w.rt(). Members are built in
    // this order and destroyed in reverse, so the fixture also lets go of its texture before the
    // world ends.
    TestWorld w;
    // Made before a scene is loaded, so it already exists when the component goes through the
    // textures. It starts as Bilinear, the value the switched-off case expects to find unchanged.
    std::shared_ptr<engine::Texture> texture = engine::Texture::create(w.rt(), "Road", 64, 64);

    // qualityFields lands right after the component's type, so it must be empty or begin with a
    // comma: `, "renderScale": 0.8` gives `{"type": "QualityEnhancer", "renderScale": 0.8}`. Empty
    // leaves the component's defaults in force.
    void scene(const std::string& qualityFields, bool withCamera = true) {
        // The camera begins with an antialiasing mode that no test expects, so FastApproximate or
        // None proves the component wrote it. The trailing comma belongs to this fragment, which
        // keeps the array valid JSON when the camera is left out.
        const std::string camera = withCamera ? R"({"name": "Camera", "tag": "MainCamera", "components": [
            {"type": "Camera"}, {"type": "CameraRenderData", "antialiasing": "SubpixelMorphological"}]},)"
                                              : "";
        w.loadJson(R"({"objects": [)" + camera + R"({"name": "Quality", "components": [{"type": "QualityEnhancer")" +
                   qualityFields + "}]}]}");
        w.step();
    }
    engine::QualitySettings& quality() { return *w.rt().service<engine::QualitySettings>(); }
    engine::CameraAntialiasing cameraAa() {
        return w.get("Camera").getComponent<engine::CameraRenderData>()->antialiasing;
    }
};

}  // namespace

TEST_F(QualityTest, TheDefaultsReachThePipelineTheCameraAndEveryTexture) {
    // Switched off first, so the true expected below has to come from the component and not from
    // the state the service was already in.
    quality().setPipelineBatching(false);
    scene("");
    EXPECT_FLOAT_EQ(quality().renderScale(), 1.2f);
    EXPECT_FLOAT_EQ(quality().shadowDistance(), 40);
    EXPECT_EQ(quality().shadowCascades(), 1);
    EXPECT_TRUE(quality().pipelineBatching());
    EXPECT_EQ(cameraAa(), engine::CameraAntialiasing::FastApproximate);
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Trilinear);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, " Texture filtering applied to improve texture quality."));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, "Quality settings successfully applied."));
}

TEST_F(QualityTest, EditorValuesOverrideAndSwitchOff) {
    scene(R"(, "renderScale": 0.8, "enableFXAA": false, "shadowDistance": 25, "shadowCascades": 2,
              "enableSRPBatcher": false, "enableTextureFiltering": false)");
    EXPECT_FLOAT_EQ(quality().renderScale(), 0.8f);
    EXPECT_FLOAT_EQ(quality().shadowDistance(), 25);
    EXPECT_EQ(quality().shadowCascades(), 2);
    EXPECT_FALSE(quality().pipelineBatching());
    EXPECT_EQ(cameraAa(), engine::CameraAntialiasing::None);
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Bilinear) << "no texture is touched";
    EXPECT_FALSE(w.log().contains(engine::LogLevel::Info, "Texture filtering"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, "Quality settings successfully applied."));
}

TEST_F(QualityTest, WithoutAMainCameraOneWarningAndTheRestIsApplied) {
    // Without the camera fragment the scene has nothing tagged MainCamera, so the antialiasing
    // setting has no target.
    scene("", false);
    EXPECT_EQ(w.log().count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(quality().renderScale(), 1.2f);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, "Quality settings successfully applied."));
}

TEST(NonDestroyable, TheFirstKeepAliveObjectSurvivesLoadsAndALaterCopyDestroysItself) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Keeper", "components": [{"type": "NonDestroyable"}]}]})", "First");
    w.step();
    auto* first = Quorvath::NonDestroyable::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(w.rt().isPersistent(first->object()));
    w.loadJson(R"({"objects": [{"name": "Keeper 2", "components": [{"type": "NonDestroyable"}]}]})", "Second");
    w.step();
    // The two objects carry different names so that a lookup can tell the survivor from the copy.
    EXPECT_EQ(w.find("Keeper 2"), nullptr) << "the later copy is gone";
    ASSERT_NE(w.find("Keeper"), nullptr) << "the first survived the load";
    // Compared with the pointer taken before the second load: the copy must not have put itself
    // into the static handle before it went.
    EXPECT_EQ(Quorvath::NonDestroyable::instance.get(), first);
}
