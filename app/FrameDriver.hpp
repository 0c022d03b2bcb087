#pragma once
// Advances a runtime in frames of one fixed length, as a headless run does.
#include <functional>

#include "engine/core/Runtime.hpp"

namespace quorvath_app {

class FrameDriver {
public:
    FrameDriver(engine::Runtime& runtime, float frameTime) : rt_(runtime), frameTime_(frameTime) {}

    engine::Runtime& runtime() const { return rt_; }
    float frameTime() const { return frameTime_; }

    void step(long frames = 1);
    // Called after each frame step() runs; none by default.
    using Hook = std::function<void()>;
    void setAfterFrame(Hook hook) { afterFrame_ = std::move(hook); }
    static constexpr long kMaxFrames = 1L << 40;

    // Whole frames covering `seconds` of unscaled time (0 for none or less).
    long framesFor(double seconds) const;

private:
    engine::Runtime& rt_;
    float frameTime_;
    Hook afterFrame_;
};

}  // namespace quorvath_app
