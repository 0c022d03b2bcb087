/*
 * Turns the pointer's position and held state into hover, press, click and slider drag. update()
 * compares the held state with the previous call's to find the moment of press or release, so it
 * should run once per frame.
 */
#include "frontend/UiPointer.hpp"

#include <algorithm>

#include "engine/object/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "frontend/UiLayout.hpp"

namespace frontend {

namespace {

// The nearest component of type T on `o` or above it.
template <typename T>
T* upward(engine::SceneObject* o) {
    // Climbing the parents lets a hit on a child image reach the button around it; disabled
    // components are passed over.
    for (; o; o = o->parent())
        if (auto* c = o->getComponent<T>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

void UiPointer::update(const UiLayout& layout, engine::Vec2 pointer, bool held) {
    const UiElement* top = layout.hit(pointer);
    engine::SceneObject* under = top ? top->object.get() : nullptr;
    engine::Button* button = upward<engine::Button>(under);
    hovered_ = button;
    const bool down = held && !wasHeld_, up = !held && wasHeld_;
    wasHeld_ = held;
    if (down) {
        pressed_ = button;
        engine::Slider* slider = upward<engine::Slider>(under);
        dragging_ = slider && slider->interactable ? slider : nullptr;
    }
    if (engine::Slider* s = dragging_.get(); s && held) {
        // With a box at x = 100 and 200 wide, a pointer at 150 gives 0.25. Clamping lets the drag
        // go on beyond either end.
        if (const ScreenBox* box = layout.boxOf(s->object()); box && box->width > 0)
            s->setNormalizedValue(std::clamp((pointer.x - box->x) / box->width, 0.0f, 1.0f));
    }
    if (up) {
        engine::Button* was = pressed_.get();
        // Cleared before click(), so code run by the click already finds no pressed button.
        pressed_ = nullptr;
        dragging_ = nullptr;
        if (was && was == button) {
            ++clicks_;
            was->click();
        }
    }
}

}  // namespace frontend
