#pragma once
// Stand-in for the device's wall clock. It starts at the system's time (or at the time it is
// given) and runs on with the frames' real time, so a headless run at a fixed frame time
// sees the clock move as fast as its frames. Tests and scenarios set it or move it ahead
// ("a day later") as a player's phone would after a night.
#include <cstdint>

#include "platform/clock/WallClock.hpp"

namespace platform {

class SimulatedWallClock : public WallClock {
public:
    SimulatedWallClock();
    explicit SimulatedWallClock(std::int64_t start) : base_(start) {}

    std::int64_t now() const override;
    void beginFrame(const engine::Time& time) override;

    // From now on the clock reads `seconds` and runs on from there.
    void set(std::int64_t seconds);
    // Moves the clock forward (or back, for a negative amount); it stops at the ends of its range.
    void advance(std::int64_t seconds);

private:
    std::int64_t base_ = 0;  // the reading when real time was `since_`
    double since_ = 0;       // real time of the last set
    double realtime_ = 0;    // real time of the current frame
};

}  // namespace platform
