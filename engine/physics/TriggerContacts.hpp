#pragma once
// The trigger contacts of the last physics step, and the enter / stay / exit reports that
// follow from the contacts of the next one. Every component of both objects of a pair
// hears about it, disabled ones included; each side gets the other side's collider.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.hpp"

namespace engine {

class Collider;
class Component;
class SceneObject;

class TriggerContacts {
public:
    struct Pair {
        std::uint64_t first = 0, second = 0;  // registration serials, first < second
        Ref<Collider> a, b;
        // The colliders' objects, read only while the colliders live: whether anything there
        // hears trigger reports is asked without reading the colliders themselves.
        const SceneObject* objectA = nullptr;
        const SceneObject* objectB = nullptr;
    };

    // Takes this step's overlapping pairs (any order, no duplicates) and delivers: exit
    // for pairs that ended, enter for new ones, then stay for every current one. `now` is
    // left holding the previous pairs, so the caller's buffer is reused.
    void update(std::vector<Pair>& now);
    void clear() { current_.clear(); }
    size_t size() const { return current_.size(); }

private:
    enum class Report { Enter, Stay, Exit };
    void deliver(const Pair& p, Report r);
    // Every component of self's object hears of other.
    void deliverTo(const Ref<Collider>& self, const SceneObject* selfObject, const Ref<Collider>& other, Report r);

    std::vector<Pair> current_;  // sorted by (first, second)
    // Scratch kept between steps so a steady step does not allocate.
    std::vector<Pair> ended_;
    std::vector<bool> fresh_;
    std::vector<Component*> targets_;
    struct Key {
        std::uint64_t first, second;
        size_t index;  // in the pairs being sorted
    };
    std::vector<Key> keys_;
    std::vector<Pair> sorted_;
};

}  // namespace engine
