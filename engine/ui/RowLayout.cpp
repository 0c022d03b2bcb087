/*
 * Arranges the active children that have a rectangle in a grid of equal cells. One pass collects
 * them, settles the columns and rows, picks the cell size, places the whole block inside the
 * padding and then writes each child's anchors, size and position. The arithmetic runs downwards
 * from the top-left corner, and y is negated only when a position is written.
 */
#include "engine/ui/RowLayout.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(RowLayout);

void RowLayout::reflect(TypeBuilder<RowLayout>& t) {
    t.field("direction", &RowLayout::direction);
    t.field("spacing", &RowLayout::spacing);
    t.field("padding", &RowLayout::padding);
    t.field("columns", &RowLayout::columns);
    t.field("childAlignment", &RowLayout::childAlignment);
    t.field("cellSize", &RowLayout::cellSize);
    t.field("shrinkToFit", &RowLayout::shrinkToFit);
    t.method("LayOut", &RowLayout::layOut);
}

namespace {
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void RowLayout::layOut() {
    auto* own = object().getComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> items;
    for (auto& child : object().children())
        if (child->activeSelf() && !child->pendingDestroy())
            if (auto* r = child->getComponent<RectTransform>()) items.push_back(r);
    if (items.empty()) return;

    const int n = static_cast<int>(items.size());
    const bool horizontal = direction != RowDirection::Vertical;
    int cols = n, rows = 1;
    if (columns > 0) {
        // Capped at the number of items, so unused columns do not widen the block and shift its
        // alignment.
        cols = std::min(columns, n);
        // Rounds up: 7 items in 3 columns need 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (!horizontal) {
        cols = 1;
        rows = n;
    }

    // Both sides must be positive; a size with only one side set counts as unset.
    const bool fixedCells = cellSize.x > 0 && cellSize.y > 0;
    Vec2 cell = fixedCells ? cellSize : Vec2{0, 0};
    if (!fixedCells)
        for (auto* r : items) cell = glm::max(cell, r->rect().size());
    // Negative spacing counts as zero, as does NaN or infinity.
    Vec2 gap{std::max(0.0f, finiteOr(spacing.x, 0)), std::max(0.0f, finiteOr(spacing.y, 0))};

    const Vec2 area = own->rect().size();
    const Vec2 inner = glm::max(area - Vec2{padding.x + padding.y, padding.z + padding.w}, Vec2{0, 0});
    // Reads cell and gap by reference, so calling it again after scaling gives the new size.
    auto blockOf = [&] { return Vec2{cols * cell.x + (cols - 1) * gap.x, rows * cell.y + (rows - 1) * gap.y}; };
    Vec2 block = blockOf();
    if (fixedCells && shrinkToFit && (block.x > inner.x || block.y > inner.y)) {
        // The smaller ratio is used for both axes to keep the proportions: a 400 by 100 block in
        // 200 by 100 is scaled by 0.5.
        const float scale = std::min(block.x > 0 ? inner.x / block.x : 1.0f, block.y > 0 ? inner.y / block.y : 1.0f);
        cell *= scale;
        gap *= scale;
        block = blockOf();
    }
    const Vec2 align = glm::clamp(Vec2{finiteOr(childAlignment.x, 0), finiteOr(childAlignment.y, 1)}, 0.0f, 1.0f);
    // Measured from the top-left corner of this rectangle, x to the right and y downwards.
    const float left = padding.x + (inner.x - block.x) * align.x;
    // An alignment of 1 is the top, hence the reversal. A block taller than the space makes the
    // difference negative, and centring then overflows equally above and below.
    const float top = padding.z + (inner.y - block.y) * (1 - align.y);

    for (int i = 0; i < n; ++i) {
        // With 3 rows filled downwards, item 4 (counted from 0) lands in column 1, row 1.
        const int col = horizontal ? i % cols : i / rows;
        const int row = horizontal ? i / cols : i % rows;
        const Vec2 centre{left + col * (cell.x + gap.x) + cell.x / 2, top + row * (cell.y + gap.y) + cell.y / 2};
        RectTransform& r = *items[static_cast<size_t>(i)];
        // Must be read before the anchors change, since the size depends on them.
        const Vec2 size = fixedCells ? cell : r.rect().size();
        // Anchored at this rectangle's top-left corner, so its own size does not stretch it.
        r.anchorMin = r.anchorMax = Vec2{0, 1};
        r.sizeDelta = size;
        // The position is that of the pivot, not the centre. A 100 by 40 child centred at (50, 20)
        // with pivot (0, 1) ends up at (0, 0).
        r.anchoredPosition = Vec2{centre.x, -centre.y} + size * (r.pivot - Vec2{0.5f, 0.5f});
    }
}

}  // namespace engine
