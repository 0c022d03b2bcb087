#pragma once
// Objects by tag, in creation order, so tag lookups never walk the tree. Every object made
// while a host exists is listed under its tag; lookups filter for live ones.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

class TagIndex {
public:
    // Lists `o` under its current tag; a new object also gets its creation number here.
    void add(SceneObject& o);
    void remove(const SceneObject& o);

    // The first listed object under `tag` that `accept` takes, or nullptr.
    template <typename F>
    SceneObject* first(const std::string& tag, F&& accept) const {
        auto it = byTag_.find(tag);
        if (it == byTag_.end()) return nullptr;
        for (const Entry& e : it->second.entries)
            if (e.object && accept(*e.object)) return e.object;
        return nullptr;
    }
    template <typename F>
    void each(const std::string& tag, F&& f) const {
        auto it = byTag_.find(tag);
        if (it == byTag_.end()) return;
        for (const Entry& e : it->second.entries)
            if (e.object) f(*e.object);
    }

private:
    struct Entry {
        std::uint64_t serial;
        SceneObject* object;  // null once removed; squeezed out when holes pile up
    };
    struct List {
        std::vector<Entry> entries;  // by serial
        size_t holes = 0;
    };

    std::unordered_map<std::string, List> byTag_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
