/*
 * Exposes a canvas's sorting fields to scene data and finds the canvas at the top of a hierarchy.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder);
    t.field("overrideSorting", &Canvas::overrideSorting);
}

// Nested canvases are not searched, so a root without one gives nullptr.
Canvas* Canvas::rootCanvasOf(SceneObject& o) { return o.root().getComponent<Canvas>(); }

}  // namespace engine
