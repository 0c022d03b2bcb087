#pragma once
// Copies an object tree: structure, editor fields, and references inside the tree
// remapped to the copies. The copy is detached (no scene) and has run no hook.
#include <memory>

#include "engine/reflect/CloneMap.hpp"

namespace engine {

class SceneObject;

class ObjectCloner {
public:
    static std::unique_ptr<SceneObject> clone(const SceneObject& original);

private:
    static std::unique_ptr<SceneObject> copyStructure(const SceneObject& src, CloneMap& map);
    static void copyFields(const SceneObject& src, const CloneMap& map);
};

}  // namespace engine
