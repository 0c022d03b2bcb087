#pragma once
// The liveness record behind Ref: one generation number per living Tracked object, kept in
// one dense table. A Ref remembers its target's slot and generation; the target's death
// bumps the generation, so the Ref reads as missing. Checking costs one read from a table
// that stays in cache, and creating a target allocates nothing once the table has grown.
// The engine runs on one thread; so does this table.
#include <cstdint>
#include <vector>

namespace engine {

class LiveSlots {
public:
    // The process's table. It is never destroyed, so targets that outlive static
    // destruction still release safely.
    static LiveSlots& table() {
        static LiveSlots* const slots = new LiveSlots;
        return *slots;
    }

    std::uint32_t acquire();
    void release(std::uint32_t slot);
    std::uint32_t generation(std::uint32_t slot) const { return generations_[slot]; }

private:
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> spare_;  // released slots, reused last-in first-out
};

}  // namespace engine
