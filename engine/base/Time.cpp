#include "engine/base/Time.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::beginFrame(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    unscaledDeltaTime = std::min(dt, kMaxDelta);
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    // Headless runs advance real time by the frame's own time, so real-time waits are deterministic.
    realtimeSinceStartup += unscaledDeltaTime;
    ++frameCount;
}

}  // namespace engine
