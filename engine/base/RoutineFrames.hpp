#pragma once
// Storage for routine frames. Ended frames are kept by size and handed to the next routine
// of that size, so starting a routine in a running game allocates nothing once frames of its
// size have been used. Large frames, and every frame in sanitizer builds (so use after the
// end stays visible), go to the heap directly. The engine runs on one thread; so does this.
#include <cstddef>

namespace engine {

class RoutineFrames {
public:
    static void* allocate(std::size_t size);
    static void release(void* frame, std::size_t size) noexcept;

private:
    static constexpr std::size_t kGrain = 64;      // sizes are kept in steps of this
    static constexpr std::size_t kLargest = 4096;  // larger frames are not kept
    struct Free {
        Free* next;
    };
    static Free* kept_[kLargest / kGrain];  // per size step, a list threaded through the frames
};

}  // namespace engine
