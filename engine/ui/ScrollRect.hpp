#pragma once
// A scrolling list: a content rectangle (the list's items are its children) moved inside
// this object's rectangle, the viewport. The content is taken as anchored at the
// viewport's top-left with its pivot there, so normalized position (0, 1) shows its
// top-left corner and (1, 0) its bottom-right.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;

    static void reflect(TypeBuilder<ScrollRect>& t);

    // Each component 0..1: x from the left end, y from the bottom end.
    Vec2 normalizedPosition() const;
    // Clamped; an axis that does not scroll keeps its value. Moves the content.
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

private:
    void placeContent();

    Vec2 normalizedPosition_{0, 1};  // starts at the top-left
};

}  // namespace engine
