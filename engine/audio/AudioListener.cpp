/*
 * Applies the range rule for the listener's volume.
 */
#include "engine/audio/AudioListener.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"

namespace engine {

void AudioListener::setVolume(float v) {
    // Comparisons with NaN are false, so clamp would pass it through.
    if (std::isnan(v)) {
        log().error("Listener volume NaN is not allowed; kept {}", volume_);
        return;
    }
    volume_ = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace engine
