/*
 * Guards the settings whose values have limits. Numeric ranges go through one clamping helper,
 * while NaN and unsupported sample counts return early and leave the stored value alone.
 */
#include "engine/render/QualitySettings.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"

namespace engine {

namespace {
// Clamps `v` into [lo, hi], warning when that changed it.
template <typename T>
T clampWarn(const char* what, T v, T lo, T hi) {
    T c = std::clamp(v, lo, hi);
    if (c != v) log().warning("Quality settings: {} {} is outside {}..{}; using {}", what, v, lo, hi, c);
    return c;
}
}  // namespace

void QualitySettings::setRenderScale(float scale) {
    // NaN has to be caught before clampWarn: its comparisons are all false, so std::clamp would
    // hand it back and it would be stored.
    if (std::isnan(scale)) {
        log().error("Quality settings: render scale must be a number; keeping {}", renderScale_);
        return;
    }
    renderScale_ = clampWarn("render scale", scale, kMinRenderScale, kMaxRenderScale);
}

void QualitySettings::setAntiAliasing(int samples) {
    // Folded to 0 before the check, so 1 is accepted as off; 3 is refused rather than rounded.
    if (samples == 1) samples = 0;
    if (samples != 0 && samples != 2 && samples != 4 && samples != 8) {
        log().error("Quality settings: anti-aliasing takes 0, 2, 4 or 8 samples, not {}; keeping {}", samples,
                    antiAliasing_);
        return;
    }
    antiAliasing_ = samples;
}

void QualitySettings::setShadowDistance(float distance) {
    if (std::isnan(distance)) {
        log().error("Quality settings: shadow distance must be a number; keeping {}", shadowDistance_);
        return;
    }
    // The upper bound turns positive infinity into the largest finite float; -5 becomes 0.
    shadowDistance_ = clampWarn("shadow distance", distance, 0.0f, std::numeric_limits<float>::max());
}

void QualitySettings::setShadowCascades(int count) {
    shadowCascades_ = clampWarn("shadow cascade count", count, 1, kMaxShadowCascades);
}

void QualitySettings::setVSyncCount(int count) { vSyncCount_ = clampWarn("vsync count", count, 0, 4); }

void QualitySettings::setTextureQuality(int level) { textureQuality_ = clampWarn("texture quality", level, 0, 3); }

}  // namespace engine
