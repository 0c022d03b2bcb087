#pragma once
// Applies the game's rendering quality once when its scene starts: render scale, the main
// camera's anti-aliasing, shadows, batching and trilinear filtering of every loaded texture.
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class QualitySettings;
}

namespace Quorvath {

class QualityEnhancer : public engine::Behaviour {
public:
    float renderScale = 1.2f;  // resolution factor of the rendered image
    bool enableFXAA = true;    // the main camera uses fast approximate anti-aliasing, else none
    float shadowDistance = 40;
    int shadowCascades = 1;
    bool enableSRPBatcher = true;        // the pipeline's batching of draw calls
    bool enableTextureFiltering = true;  // every loaded 2D texture samples trilinearly

    static void reflect(engine::TypeBuilder<QualityEnhancer>& t);

    void start() override;

    void ApplyQualitySettings();
    void ApplyTextureFiltering();

private:
    void applyCameraAntialiasing();

    engine::QualitySettings* urpAsset = nullptr;  // the active pipeline settings, found at start
};

}  // namespace Quorvath
