#pragma once
// The rectangle of a UI element inside its parent's: anchors (fractions of the parent
// rectangle), the pivot's offset from the anchors, and the size beyond the anchors'
// span. A root canvas (no UI rectangle above it) covers the whole screen.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

// A rectangle in UI units; x and y are its lower-left corner relative to the pivot.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 size() const { return {width, height}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100, 100};     // size minus the anchors' span of the parent
    Vec2 pivot{0.5f, 0.5f};

    static void reflect(TypeBuilder<RectTransform>& t);

    // Size from the parent rectangle (or the screen), positioned around the pivot.
    Rect rect() const;
    // The rectangle this one's anchors refer to: the parent's, or the screen's.
    Vec2 parentSize() const;
    // A canvas with no UI rectangle above it: it is sized by the screen, not its anchors.
    bool isRootCanvas() const;

    // Lower-left and upper-right corners relative to the corresponding anchors.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
};

}  // namespace engine
