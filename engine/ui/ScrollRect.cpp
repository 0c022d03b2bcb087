/*
 * Turns a scroll position between 0 and 1 into an offset of the content, using the sizes that the
 * content and viewport have at that moment.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::reflect(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content);
    t.field("horizontal", &ScrollRect::horizontal);
    t.field("vertical", &ScrollRect::vertical);
    t.field("normalizedPosition", &ScrollRect::normalizedPosition_);
}

namespace {
// NaN is caught first because clamp would let it through.
float unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

Vec2 ScrollRect::normalizedPosition() const { return {unit(normalizedPosition_.x), unit(normalizedPosition_.y)}; }

void ScrollRect::setNormalizedPosition(Vec2 p) {
    // Both axes are checked before either is stored, so one NaN leaves the whole position as it
    // was.
    if (std::isnan(p.x) || std::isnan(p.y)) {
        log().error("Scroll view \"{}\": normalized position is not a number", object().path());
        return;
    }
    if (horizontal) normalizedPosition_.x = unit(p.x);
    if (vertical) normalizedPosition_.y = unit(p.y);
    placeContent();
}

void ScrollRect::placeContent() {
    RectTransform* c = content.get();
    if (!c) return;
    auto* viewport = object().getComponent<RectTransform>();
    // Without a viewport rectangle, the content's full size counts as hidden.
    const Vec2 view = viewport ? viewport->rect().size() : Vec2{0, 0};
    // Only the content beyond the viewport can scroll.
    const Vec2 hidden = glm::max(c->rect().size() - view, Vec2{0, 0});
    const Vec2 n = normalizedPosition();
    if (horizontal) c->anchoredPosition.x = -hidden.x * n.x;
    // Content 1000 high in a view of 400 hides 600: position 1 gives offset 0, 0.25 gives 450, and
    // 0 gives 600, which raises the content to show its bottom.
    if (vertical) c->anchoredPosition.y = hidden.y * (1 - n.y);
}

}  // namespace engine
