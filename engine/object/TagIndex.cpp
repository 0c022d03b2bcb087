#include "engine/object/TagIndex.hpp"

#include <algorithm>

#include "engine/object/SceneObject.hpp"

namespace engine {

namespace {
bool bySerial(const auto& e, std::uint64_t serial) { return e.serial < serial; }
}  // namespace

void TagIndex::add(SceneObject& o) {
    if (o.serial_ == 0) o.serial_ = nextSerial_++;
    auto& entries = byTag_[o.tag()].entries;
    // New objects come last; a retagged one goes back to its place by creation.
    if (entries.empty() || entries.back().serial < o.serial_) {
        entries.push_back({o.serial_, &o});
        return;
    }
    entries.insert(std::lower_bound(entries.begin(), entries.end(), o.serial_, bySerial<Entry>), {o.serial_, &o});
}

void TagIndex::remove(const SceneObject& o) {
    auto it = byTag_.find(o.tag());
    if (it == byTag_.end()) return;
    List& list = it->second;
    auto e = std::lower_bound(list.entries.begin(), list.entries.end(), o.serial_, bySerial<Entry>);
    if (e == list.entries.end() || e->object != &o) return;
    e->object = nullptr;
    // Destroying a whole scene removes objects front to back: clear holes in bulk, not one by one.
    if (++list.holes * 2 > list.entries.size()) {
        std::erase_if(list.entries, [](const Entry& x) { return x.object == nullptr; });
        list.holes = 0;
    }
}

}  // namespace engine
