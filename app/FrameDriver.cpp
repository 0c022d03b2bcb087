#include "app/FrameDriver.hpp"

#include <cmath>

namespace quorvath_app {

void FrameDriver::step(long frames) {
    for (long i = 0; i < frames; ++i) {
        rt_.frame(frameTime_);
        if (afterFrame_) afterFrame_();
    }
}

long FrameDriver::framesFor(double seconds) const {
    if (!(seconds > 0) || !(frameTime_ > 0)) return 0;
    // A frame time such as 1/60 is a hair off in float; don't let that add a frame.
    const double frames = std::ceil(seconds / static_cast<double>(frameTime_) - 1e-6);
    return frames >= kMaxFrames ? kMaxFrames : static_cast<long>(frames);
}

}  // namespace quorvath_app
