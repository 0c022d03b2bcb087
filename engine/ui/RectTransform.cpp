/*
 * Computes a UI rectangle's size on request and caches nothing: rect asks parentSize, which asks
 * the parent's rect, and so on up to a rectangle that takes the screen's size.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
    t.field("pivot", &RectTransform::pivot);
}

namespace {
// The screen of the runtime the rect's object lives under (a portrait phone without one).
Vec2 screenSize(const RectTransform& r) {
    auto* rt = Runtime::of(r.host());
    auto* s = rt ? rt->service<Screen>() : nullptr;
    return s ? Vec2(static_cast<float>(s->width()), static_cast<float>(s->height())) : Vec2(1080, 1920);
}

// Looks one level up only: a parent without a rectangle ends the chain, even if an object above it
// has one.
const RectTransform* parentRect(const RectTransform& r) {
    SceneObject* p = r.object().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}
}  // namespace

bool RectTransform::isRootCanvas() const { return !parentRect(*this) && object().getComponent<Canvas>(); }

Vec2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect(*this);
    return p ? p->rect().size() : screenSize(*this);
}

Rect RectTransform::rect() const {
    // In a parent 1000 wide, anchors 0 and 1 with a sizeDelta of -40 give 960; equal anchors give
    // sizeDelta alone.
    const Vec2 size = isRootCanvas() ? screenSize(*this) : parentSize() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size 100 and position
// 0, changing the offset from -50 to -30 gives size 80 and position 10, so the other offset stays
// 50.
void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 delta = v - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vec2{1, 1} - pivot);
}

// The mirror case: shifting the position by the pivot's share of the growth keeps the lower-left
// corner in place.
void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 delta = v - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

}  // namespace engine
