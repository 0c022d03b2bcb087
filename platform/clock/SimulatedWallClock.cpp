#include "platform/clock/SimulatedWallClock.hpp"

#include <chrono>
#include <cmath>

#include "engine/base/Time.hpp"

namespace platform {

SimulatedWallClock::SimulatedWallClock()
    : base_(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count()) {}

std::int64_t SimulatedWallClock::now() const {
    return base_ + static_cast<std::int64_t>(std::floor(realtime_ - since_));
}

void SimulatedWallClock::beginFrame(const engine::Time& time) { realtime_ = time.realtimeSinceStartup; }

void SimulatedWallClock::set(std::int64_t seconds) {
    base_ = seconds;
    since_ = realtime_;
}

}  // namespace platform
