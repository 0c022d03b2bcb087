/*
 * Keeps ended frames in one free list per size step: release() pushes a frame and allocate() pops
 * the latest.
 */
#include "engine/base/RoutineFrames.hpp"

#include <new>

namespace engine {

RoutineFrames::Free* RoutineFrames::kept_[kLargest / kGrain] = {};

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif
}  // namespace

void* RoutineFrames::allocate(std::size_t size) {
    if (!kKeepFrames || size == 0 || size > kLargest) return ::operator new(size);
    // Sizes 1 to 64 give step 0, 65 to 128 step 1, and 4096 gives 63, the last list.
    const std::size_t step = (size - 1) / kGrain;
    if (Free* f = kept_[step]) {
        kept_[step] = f->next;
        return f;
    }
    // Rounded up to the full step, 100 bytes to 128, so the frame can later serve any size of its
    // list.
    return ::operator new((step + 1) * kGrain);
}

void RoutineFrames::release(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!kKeepFrames || size == 0 || size > kLargest) {
        ::operator delete(frame);
        return;
    }
    const std::size_t step = (size - 1) / kGrain;
    kept_[step] = new (frame) Free{kept_[step]};
}

}  // namespace engine
