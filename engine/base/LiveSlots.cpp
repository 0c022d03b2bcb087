/*
 * Hands out slot numbers, taking released ones before growing the table.
 */
#include "engine/base/LiveSlots.hpp"

namespace engine {

std::uint32_t LiveSlots::acquire() {
    if (!spare_.empty()) {
        const std::uint32_t slot = spare_.back();
        spare_.pop_back();
        return slot;
    }
    generations_.push_back(0);
    return static_cast<std::uint32_t>(generations_.size() - 1);
}

void LiveSlots::release(std::uint32_t slot) {
    // acquire() doesn't reset this count, so Refs to the slot's earlier owner keep mismatching.
    ++generations_[slot];
    spare_.push_back(slot);
}

}  // namespace engine
