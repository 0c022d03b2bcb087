#pragma once
// The process's rendering quality: the render pipeline's resolution factor, multisample
// anti-aliasing, shadows, batching of draw calls and texture sampling. Settings stay as
// last set until changed again. Out-of-range values are clamped with a warning; a NaN
// or an invalid choice is refused with an error line and the old value kept.
#include "engine/core/RuntimeService.hpp"
#include "engine/render/NamedEnumCodec.hpp"

namespace engine {

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
inline constexpr std::array<const char*, 3> kAnisotropicFilteringNames{"Disable", "Enable", "ForceEnable"};
template <>
struct FieldCodec<AnisotropicFiltering> : NamedEnumCodec<AnisotropicFiltering, kAnisotropicFilteringNames> {};

class QualitySettings : public RuntimeService {
public:
    static constexpr float kMinRenderScale = 0.1f;
    static constexpr float kMaxRenderScale = 2.0f;
    static constexpr int kMaxShadowCascades = 4;

    // Resolution factor of the rendered image, 0.1..2.
    float renderScale() const { return renderScale_; }
    void setRenderScale(float scale);

    // Multisample anti-aliasing sample count: 0 (off), 2, 4 or 8. 1 reads as off.
    int antiAliasing() const { return antiAliasing_; }
    void setAntiAliasing(int samples);

    // Shadows: distance from the camera (world units, >= 0), cascade count 1..4, soft edges.
    float shadowDistance() const { return shadowDistance_; }
    void setShadowDistance(float distance);
    int shadowCascades() const { return shadowCascades_; }
    void setShadowCascades(int count);
    bool softShadows() const { return softShadows_; }
    void setSoftShadows(bool on) { softShadows_ = on; }

    // Vertical sync: 0 off, else present every n-th blank (1..4).
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int count);

    // Texture resolution step: 0 full, 1 half, 2 quarter, 3 eighth.
    int textureQuality() const { return textureQuality_; }
    void setTextureQuality(int level);
    AnisotropicFiltering anisotropicFiltering() const { return anisotropicFiltering_; }
    void setAnisotropicFiltering(AnisotropicFiltering mode) { anisotropicFiltering_ = mode; }

    // Batching of draw calls: the render pipeline's own batcher, and the classic
    // dynamic (small moving meshes) and static (meshes marked static) batching.
    bool pipelineBatching() const { return pipelineBatching_; }
    void setPipelineBatching(bool on) { pipelineBatching_ = on; }
    bool dynamicBatching() const { return dynamicBatching_; }
    void setDynamicBatching(bool on) { dynamicBatching_ = on; }
    bool staticBatching() const { return staticBatching_; }
    void setStaticBatching(bool on) { staticBatching_ = on; }

private:
    float renderScale_ = 1;
    int antiAliasing_ = 0;
    float shadowDistance_ = 50;
    int shadowCascades_ = 1;
    bool softShadows_ = true;
    int vSyncCount_ = 0;
    int textureQuality_ = 0;
    AnisotropicFiltering anisotropicFiltering_ = AnisotropicFiltering::Enable;
    bool pipelineBatching_ = true;
    bool dynamicBatching_ = false;
    bool staticBatching_ = true;
};

}  // namespace engine
