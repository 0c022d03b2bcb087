/*
 * Lifts a popup's root canvas by one step, stopping at the bound.
 */
#include "game/util/PopupParts.hpp"

#include <algorithm>

#include "engine/object/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace Quorvath::popup_parts {

void raiseRootCanvas(engine::SceneObject& panel) {
    engine::Canvas* canvas = engine::Canvas::rootCanvasOf(panel);
    if (!canvas) return;
    const int order = canvas->sortingOrder;
    // 32764 becomes 32766, and 32765 or 32766 becomes 32767; an order already above the bound is
    // kept, not lowered.
    canvas->sortingOrder =
        order >= kMaxSortingOrder - kSortingStep ? std::max(order, kMaxSortingOrder) : order + kSortingStep;
}

}  // namespace Quorvath::popup_parts
