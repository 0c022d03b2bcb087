#pragma once
// The root of a group of UI elements drawn together; canvases are drawn in ascending
// sorting order, so a higher one shows above a lower one.
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class SceneObject;

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;

    static void reflect(TypeBuilder<Canvas>& t);

    // The canvas on the root of `o`'s hierarchy, or nullptr.
    static Canvas* rootCanvasOf(SceneObject& o);
};

}  // namespace engine
