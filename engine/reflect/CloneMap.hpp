#pragma once
// Original → copy, for the objects and components of one instantiated tree.
// Anything outside the copied tree maps to itself. Pairs are added while the structure is
// copied, then sealed (sorted) once before any lookup.
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class Component;

class CloneMap {
public:
    // Objects and components are separate allocations, so one list holds both kinds.
    using Pairs = std::vector<std::pair<const void*, void*>>;

    // Fills `pairs`, storage the caller may reuse between copies.
    explicit CloneMap(Pairs& pairs) : pairs_(pairs) { pairs_.clear(); }

    void add(const SceneObject* original, SceneObject* copy) { pairs_.emplace_back(original, copy); }
    void add(const Component* original, Component* copy) { pairs_.emplace_back(original, copy); }
    void seal() { std::sort(pairs_.begin(), pairs_.end()); }

    SceneObject* map(SceneObject* o) const { return static_cast<SceneObject*>(find(o, o)); }
    Component* map(Component* c) const { return static_cast<Component*>(find(c, c)); }

private:
    void* find(const void* original, void* otherwise) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                                   [](const auto& p, const void* key) { return p.first < key; });
        return it != pairs_.end() && it->first == original ? it->second : otherwise;
    }

    Pairs& pairs_;
};

}  // namespace engine
