#pragma once
// Original → copy, for the objects and components of one instantiated tree.
// Anything outside the copied tree maps to itself.
#include <unordered_map>

namespace engine {

class SceneObject;
class Component;

class CloneMap {
public:
    void add(const SceneObject* original, SceneObject* copy) { objects_[original] = copy; }
    void add(const Component* original, Component* copy) { components_[original] = copy; }

    SceneObject* map(SceneObject* o) const {
        auto it = objects_.find(o);
        return it == objects_.end() ? o : it->second;
    }
    Component* map(Component* c) const {
        auto it = components_.find(c);
        return it == components_.end() ? c : it->second;
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
