/*
 * Pushes the component's tunable fields into the engine's rendering services. `start` makes one
 * pass, and `ApplyQualitySettings` is also registered by name, so it can be run again after the
 * fields change. The pipeline settings are required and end the pass when missing, while a missing
 * main camera or texture registry skips just its own step.
 */
#include "game/shell/QualityEnhancer.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRenderData.hpp"
#include "engine/render/QualitySettings.hpp"
#include "engine/render/TextureRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(QualityEnhancer);

void QualityEnhancer::reflect(engine::TypeBuilder<QualityEnhancer>& t) {
    t.field("renderScale", &QualityEnhancer::renderScale)
        .field("enableFXAA", &QualityEnhancer::enableFXAA)
        .field("shadowDistance", &QualityEnhancer::shadowDistance)
        .field("shadowCascades", &QualityEnhancer::shadowCascades)
        .field("enableSRPBatcher", &QualityEnhancer::enableSRPBatcher)
        .field("enableTextureFiltering", &QualityEnhancer::enableTextureFiltering);
    t.method("ApplyQualitySettings", &QualityEnhancer::ApplyQualitySettings)
        .method("ApplyTextureFiltering", &QualityEnhancer::ApplyTextureFiltering);
}

void QualityEnhancer::start() { ApplyQualitySettings(); }

void QualityEnhancer::ApplyQualitySettings() {
    // 1. The active render-pipeline settings.
    urpAsset = runtime().service<engine::QualitySettings>();
    // Checked before anything is changed, so without pipeline settings the camera and the textures
    // stay untouched too. The pointer is fetched anew on each call and not kept from an earlier
    // one.
    if (!urpAsset) {
        engine::log().error(
            "No render pipeline settings found: the render pipeline must be set up before quality can be applied");
        return;
    }
    // 2.-5. Resolution, anti-aliasing, shadows, batching.
    urpAsset->setRenderScale(renderScale);
    applyCameraAntialiasing();
    urpAsset->setShadowDistance(shadowDistance);
    urpAsset->setShadowCascades(shadowCascades);
    urpAsset->setPipelineBatching(enableSRPBatcher);
    // 6. Texture sampling.
    if (enableTextureFiltering) ApplyTextureFiltering();
    engine::log().info("Quality settings successfully applied.");
}

// Anti-aliasing is set on the camera's render data and not on the pipeline settings, so it reaches
// the camera that is main at this moment and no other.
void QualityEnhancer::applyCameraAntialiasing() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::log().warning("No main camera: anti-aliasing left as it is");
        return;
    }
    // A main camera without render data is passed over silently.
    if (auto* data = camera->object().getComponent<engine::CameraRenderData>())
        data->antialiasing =
            enableFXAA ? engine::CameraAntialiasing::FastApproximate : engine::CameraAntialiasing::None;
}

void QualityEnhancer::ApplyTextureFiltering() {
    auto* textures = runtime().service<engine::TextureRegistry>();
    if (!textures) return;
    textures->setFilterModeForAll(engine::FilterMode::Trilinear);
    engine::log().info(" Texture filtering applied to improve texture quality.");
}

}  // namespace Quorvath
