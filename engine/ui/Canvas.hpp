#pragma once
// The root of a group of UI elements drawn together; canvases are drawn in ascending
// sorting order, so a higher one shows above a lower one. A canvas inside another one is part
// of its parent's group unless it overrides the sorting: then it is drawn, and takes pointer
// hits, at its own sorting order among the root canvases (a panel over every other canvas).
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class SceneObject;

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;  // a nested canvas drawn at its own sorting order

    static void reflect(TypeBuilder<Canvas>& t);

    // The canvas on the root of `o`'s hierarchy, or nullptr.
    static Canvas* rootCanvasOf(SceneObject& o);
};

}  // namespace engine
