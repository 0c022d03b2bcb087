/*
 * Collects input between frames in pending fields and publishes it in beginFrame, so readers see
 * one unchanging state for the whole frame. Down and up come from comparing the pending state with
 * the previous frame's. Raw axes are the exception: setAxis shows in axisRaw at once, and only the
 * smoothed value waits for beginFrame.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.hpp"

namespace engine {

namespace {
constexpr float kAxisSpeed = 3.0f;  // units per second toward the raw value
}

void Input::setPointer(Vec2 position, bool held) {
    pendingPointer_ = position;
    pendingHeld_ = held;
}

void Input::setAxis(const std::string& name, float raw) { rawAxes_[name] = std::clamp(raw, -1.0f, 1.0f); }

void Input::setButton(const std::string& name, bool held) {
    if (held) pendingButtons_.insert(name);
    else pendingButtons_.erase(name);
}

void Input::pressButton(const std::string& name) {
    pendingButtons_.insert(name);
    pulse_.insert(name);
}

float Input::axisRaw(const std::string& name) const {
    auto it = rawAxes_.find(name);
    return it == rawAxes_.end() ? 0.0f : it->second;
}

float Input::axis(const std::string& name) const {
    auto it = smoothAxes_.find(name);
    return it == smoothAxes_.end() ? 0.0f : it->second;
}

void Input::beginFrame(const Time& time) {
    // Both edges need the previous frame's held_, so they are worked out before it is overwritten.
    down_ = pendingHeld_ && !held_;
    up_ = !pendingHeld_ && held_;
    held_ = pendingHeld_;
    pointer_ = pendingPointer_;

    touches_ = pendingTouches_;
    // Touches that ended are reported for one frame only.
    std::erase_if(pendingTouches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // The published copy keeps Began; changing only the pending list makes a touch begin once even
    // if no new list is fed.
    for (auto& t : pendingTouches_)
        if (t.phase == TouchPhase::Began) t.phase = TouchPhase::Stationary;

    downButtons_.clear();
    upButtons_.clear();
    for (auto& b : pendingButtons_)
        if (!heldButtons_.count(b)) downButtons_.insert(b);
    for (auto& b : heldButtons_)
        if (!pendingButtons_.count(b)) upButtons_.insert(b);
    // Copied before the pulses are erased below, so a pressed button counts as held this frame and
    // as up in the next.
    heldButtons_ = pendingButtons_;
    // A pressed button is released for the following frame.
    for (auto& b : pulse_) pendingButtons_.erase(b);
    pulse_.clear();

    // Unscaled time keeps the axes moving when game time is slowed or paused.
    const float dt = time.unscaledDeltaTime;
    for (auto& [name, raw] : rawAxes_) {
        float& v = smoothAxes_[name];
        if (raw != 0 && v != 0 && std::signbit(raw) != std::signbit(v)) v = 0;  // snap on reversal
        const float step = kAxisSpeed * dt;
        // Landing on the raw value when within one step prevents overshoot. With a dt of 0.02 the
        // step is 0.06, so going from 0 to 1 takes 17 frames.
        if (std::fabs(raw - v) <= step) v = raw;
        else v += raw > v ? step : -step;
    }
}

}  // namespace engine
