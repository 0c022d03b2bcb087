/*
 * Tells wall-clock seconds as a base, read from the system clock at construction, plus the real
 * time that frames have reported since, so the reading changes only in beginFrame(), advance() and
 * set().
 */
#include "platform/clock/SimulatedWallClock.hpp"

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/base/Time.hpp"

namespace platform {

SimulatedWallClock::SimulatedWallClock()
    : base_(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count()) {}

namespace {
// Readings stop at the ends of the 64-bit range instead of wrapping round.
std::int64_t saturatedSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Two numbers overflow only when their signs agree, so b alone tells which end was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
}  // namespace

std::int64_t SimulatedWallClock::now() const {
    return saturatedSum(base_, static_cast<std::int64_t>(std::floor(realtime_ - since_)));
}

void SimulatedWallClock::advance(std::int64_t seconds) { base_ = saturatedSum(base_, seconds); }

void SimulatedWallClock::beginFrame(const engine::Time& time) { realtime_ = time.realtimeSinceStartup; }

void SimulatedWallClock::set(std::int64_t seconds) {
    // Both move together: set(1000) at real time 12.7 reads 1000 until 13.7.
    base_ = seconds;
    since_ = realtime_;
}

}  // namespace platform
