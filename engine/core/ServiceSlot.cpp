/*
 * Hands out consecutive numbers from zero, one per call of next().
 */
#include "engine/core/ServiceSlot.hpp"

namespace engine {

size_t ServiceSlot::next() {
    static size_t count = 0;
    return count++;
}

}  // namespace engine
