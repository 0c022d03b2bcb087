/*
 * Turns the scene's canvases into one flat list of boxes in drawing order and answers pointer and
 * box queries from it. build() walks each root canvas parent before child, places every rectangle
 * inside its parent's box, then sorts the gathered layers and joins them. hit() reads that list
 * backwards, so what is drawn on top wins. The queries know only the last build.
 */
#include "frontend/UiLayout.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"

namespace frontend {

namespace {

// A disabled component takes no hits, but another enabled one on the same object still can. An
// object with only a text lets the pointer through to what lies beneath.
bool takesHits(const engine::SceneObject& o) {
    if (auto* image = o.getComponent<engine::Image>(); image && image->enabled() && image->raycastTarget) return true;
    if (auto* b = o.getComponent<engine::Button>(); b && b->enabled()) return true;
    if (auto* s = o.getComponent<engine::Slider>(); s && s->enabled()) return true;
    return false;
}

}  // namespace

// In an 800x600 parent at 0,0, with both anchors and the pivot at 0.5, sizeDelta 200x100 and
// anchoredPosition (0, 50), the pivot lands at (400, 350) and the box is {300, 300, 200, 100}. A
// root canvas ignores its own rectangle and fills the parent box.
ScreenBox UiLayout::place(const engine::RectTransform& r, const ScreenBox& parent, bool rootCanvas) {
    if (rootCanvas) return parent;
    const engine::Vec2 psize{parent.width, parent.height};
    const engine::Vec2 anchorLo = engine::Vec2{parent.x, parent.y} + r.anchorMin * psize;
    const engine::Vec2 anchorHi = engine::Vec2{parent.x, parent.y} + r.anchorMax * psize;
    const engine::Vec3 scale = r.transform().localScale();
    // Anchors that lie apart stretch with the parent: 0 to 1 across 800 pixels with a sizeDelta of
    // -20 gives 780.
    const engine::Vec2 size = (psize * (r.anchorMax - r.anchorMin) + r.sizeDelta) * engine::Vec2{scale.x, scale.y};
    const engine::Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * r.pivot + r.anchoredPosition;
    const engine::Vec2 lo = pivotAt - size * r.pivot;
    return {lo.x, lo.y, size.x, size.y};
}

namespace {

// The elements of one root canvas, or of a nested canvas drawn at its own sorting order.
struct Layer {
    int sortingOrder = 0;
    std::vector<UiElement> elements;
};

// An inactive object, or one without a RectTransform, drops its whole subtree. The layer is passed
// as an index because push_back may move the layers while the recursion runs.
void addTree(std::vector<Layer>& layers, size_t layer, engine::SceneObject& o, const ScreenBox& parent, bool root) {
    if (!o.activeInHierarchy() || o.pendingDestroy()) return;
    auto* rect = o.getComponent<engine::RectTransform>();
    if (!rect) return;
    if (auto* canvas = o.getComponent<engine::Canvas>();
        !root && canvas && canvas->enabled() && canvas->overrideSorting) {
        layers.push_back({canvas->sortingOrder, {}});
        // Changes only this call's copy, so the descendants follow into the new layer while
        // siblings stay in the caller's.
        layer = layers.size() - 1;
    }
    const ScreenBox box = UiLayout::place(*rect, parent, root);
    layers[layer].elements.push_back({&o, box});
    for (const auto& child : o.children()) addTree(layers, layer, *child, box, false);
}

}  // namespace

void UiLayout::build(engine::Runtime& runtime, engine::Vec2 screenSize) {
    elements_.clear();
    frame_ = runtime.time().frameCount;
    std::vector<engine::Canvas*> roots;
    for (engine::Canvas* c : runtime.findObjectsOfType<engine::Canvas>()) {
        // A canvas under a RectTransform is reached through its parent's tree; taking it as a root
        // too would lay it out twice.
        const engine::SceneObject* parent = c->object().parent();
        if (c->enabled() && !(parent && parent->getComponent<engine::RectTransform>())) roots.push_back(c);
    }
    const ScreenBox screen{0, 0, screenSize.x, screenSize.y};
    std::vector<Layer> layers;
    for (engine::Canvas* c : roots) {
        layers.push_back({c->sortingOrder, {}});
        addTree(layers, layers.size() - 1, c->object(), screen, true);
    }
    // Stable: among equal orders the root canvases keep their creation order, and a lifted
    // canvas comes after the canvases found before it.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    for (const Layer& l : layers) elements_.insert(elements_.end(), l.elements.begin(), l.elements.end());
}

bool UiLayout::isCurrent(const engine::Runtime& runtime) const { return frame_ == runtime.time().frameCount; }

const UiElement* UiLayout::hit(engine::Vec2 point) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const engine::SceneObject* o = it->object.get();
        if (o && it->box.contains(point) && takesHits(*o)) return &*it;
    }
    return nullptr;
}

// Compares addresses in a linear scan. The returned pointer, like the one from hit(), is good only
// until the next build().
const ScreenBox* UiLayout::boxOf(const engine::SceneObject& object) const {
    for (const auto& e : elements_)
        if (e.object.get() == &object) return &e.box;
    return nullptr;
}

}  // namespace frontend
