#pragma once
// Player input for one frame: pointer and touches, axes, virtual buttons and keys.
// A window or a script feeds it; "down" and "up" hold for the frame after the change.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RuntimeService.hpp"
#include "engine/math/Types.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input : public RuntimeService {
public:
    // Pointer (mouse or first touch), pixels with origin bottom-left.
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerDown() const { return down_; }
    bool pointerUp() const { return up_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch touch(int i) const { return i >= 0 && i < touchCount() ? touches_[static_cast<size_t>(i)] : Touch{}; }

    // "Horizontal" / "Vertical": smoothed toward the raw value (3 units a second, snapping
    // through zero on reversal); raw is the held value itself.
    float axis(const std::string& name) const;
    float axisRaw(const std::string& name) const;
    // Virtual buttons "Submit" / "Cancel" and keys by name ("Z", "Escape", "Space"...).
    bool button(const std::string& name) const { return heldButtons_.count(name) > 0; }
    bool buttonDown(const std::string& name) const { return downButtons_.count(name) > 0; }
    bool buttonUp(const std::string& name) const { return upButtons_.count(name) > 0; }
    bool key(const std::string& name) const { return button(name); }
    bool keyDown(const std::string& name) const { return buttonDown(name); }
    bool keyUp(const std::string& name) const { return buttonUp(name); }
    bool anyKeyDown() const { return !downButtons_.empty() || down_; }

    bool mobilePlatform() const { return mobile_; }
    void setMobilePlatform(bool m) { mobile_ = m; }

    // Feeding. Changes take effect at the next frame's start.
    void setPointer(Vec2 position, bool held);
    void setTouches(std::vector<Touch> touches) { pendingTouches_ = std::move(touches); }
    void setAxis(const std::string& name, float raw);
    void setButton(const std::string& name, bool held);
    // Down this coming frame, up the one after.
    void pressButton(const std::string& name);

    void beginFrame(const Time& time) override;

private:
    Vec2 pointer_{0, 0};
    bool held_ = false, down_ = false, up_ = false;
    Vec2 pendingPointer_{0, 0};
    bool pendingHeld_ = false;
    std::vector<Touch> touches_, pendingTouches_;
    std::map<std::string, float> rawAxes_, smoothAxes_;
    std::set<std::string> heldButtons_, downButtons_, upButtons_;
    std::set<std::string> pendingButtons_;
    std::set<std::string> pulse_;
    bool mobile_ = false;
};

}  // namespace engine
