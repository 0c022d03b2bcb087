#pragma once
// The pointer's effect on the UI: which button it hovers and presses, a click when it is
// released over the button it went down on, and dragging a slider's value along its width.
#include "engine/base/Ref.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Button;
class SceneObject;
class Slider;
}  // namespace engine

namespace frontend {

class UiLayout;

class UiPointer {
public:
    // One frame of the pointer (pixels, origin bottom-left) over this frame's layout.
    void update(const UiLayout& layout, engine::Vec2 pointer, bool held);

    // The button under the pointer, or nullptr.
    engine::Button* hovered() const { return hovered_.get(); }
    // The button the pointer went down on while it is still held, or nullptr.
    engine::Button* pressed() const { return pressed_.get(); }
    int clicks() const { return clicks_; }

private:
    engine::Ref<engine::Button> hovered_;
    engine::Ref<engine::Button> pressed_;
    engine::Ref<engine::Slider> dragging_;
    bool wasHeld_ = false;
    int clicks_ = 0;
};

}  // namespace frontend
