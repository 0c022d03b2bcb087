#pragma once
// Lays this object's active children out in rows (or columns) inside its rectangle, in
// sibling order: a strip of tiles, or a grid when `columns` is set. Every cell has one size,
// `cellSize` or, without it, the largest child's; each child is centred in its cell. The
// layout runs when the component comes live and whenever a child is added, removed,
// activated or deactivated, never frame by frame.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

// The order cells fill in: along a row, wrapping downwards; or down a column, wrapping right.
enum class RowDirection { Horizontal, Vertical };

class RowLayout : public Behaviour {
public:
    RowDirection direction = RowDirection::Horizontal;
    Vec2 spacing{0, 0};         // between neighbouring cells, across and down
    Vec4 padding{0, 0, 0, 0};   // left, right, top, bottom
    int columns = 0;            // grid columns; 0 (or less): one row, or one column when vertical
    Vec2 childAlignment{0, 1};  // where the block of cells sits: (0, 1) top-left, (0.5, 0.5) centre
    Vec2 cellSize{0, 0};        // every child's size; zero keeps each child's own size
    bool shrinkToFit = false;   // with a cellSize: scales cells and spacing down to fit inside

    static void reflect(TypeBuilder<RowLayout>& t);

    // Places the children now.
    void layOut();

    void onEnabled() override { layOut(); }
    void childrenChanged() override { layOut(); }
};

}  // namespace engine
