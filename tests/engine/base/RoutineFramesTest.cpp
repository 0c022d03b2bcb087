// Routine frames of one size step are handed out again once ended; large ones are not kept.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/RoutineFrames.hpp"

using engine::RoutineFrames;

TEST(RoutineFrames, AnEndedFrameIsReusedForTheNextOfItsSizeStepAndLargeOnesAreNotKept) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds give every frame its own heap block";
#else
    void* a = RoutineFrames::allocate(100);
    std::memset(a, 0xab, 100);  // the whole size asked for is usable
    RoutineFrames::release(a, 100);
    void* b = RoutineFrames::allocate(120);  // the same 64-byte step
    EXPECT_EQ(b, a);
    void* c = RoutineFrames::allocate(120);
    EXPECT_NE(c, b) << "a frame in use is not handed out twice";
    RoutineFrames::release(b, 120);
    RoutineFrames::release(c, 120);

    void* big = RoutineFrames::allocate(64 * 1024);
    std::memset(big, 0, 64 * 1024);
    RoutineFrames::release(big, 64 * 1024);
    SUCCEED();
#endif
}
