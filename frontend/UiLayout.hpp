#pragma once
// Where each UI element sits on the screen this frame, in drawing order: root canvases by
// sorting order (creation order among equals), each canvas's tree depth first; a nested canvas
// that overrides the sorting is lifted out of its parent's tree to its own sorting order. Boxes
// are in pixels with origin bottom-left, as the engine's pointer positions are.
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Runtime;
class SceneObject;
class RectTransform;
}  // namespace engine

namespace frontend {

struct ScreenBox {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(engine::Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    engine::Vec2 centre() const { return {x + width / 2, y + height / 2}; }
};

struct UiElement {
    // Weak: an element of a layout built before a scene change reads missing, never freed memory.
    engine::Ref<engine::SceneObject> object;
    ScreenBox box;
};

class UiLayout {
public:
    void build(engine::Runtime& runtime, engine::Vec2 screenSize);
    const std::vector<UiElement>& elements() const { return elements_; }
    // Whether this is the layout of the runtime's current frame: none has run since it was built.
    bool isCurrent(const engine::Runtime& runtime) const;

    // The box of `rect` inside its parent's box, scaled around its pivot by the object's scale.
    static ScreenBox place(const engine::RectTransform& rect, const ScreenBox& parent, bool rootCanvas);

    // The element drawn last whose box holds `point` among those that take pointer hits
    // (images marked as raycast targets, buttons, sliders); nullptr when none.
    const UiElement* hit(engine::Vec2 point) const;
    // The box of `object` this frame, or nullptr when it is not laid out.
    const ScreenBox* boxOf(const engine::SceneObject& object) const;

private:
    std::vector<UiElement> elements_;
    long frame_ = -1;  // the runtime's frame count at the last build; -1 before the first
};

}  // namespace frontend
