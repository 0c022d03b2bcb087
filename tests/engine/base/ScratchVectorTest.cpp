/*
 * Checks that a lease starts empty on the storage of the one ended before it and shares nothing
 * with a lease still open; the inner braces matter, since a lease ends where its block closes.
 */
#include "engine/base/ScratchVector.hpp"

#include <gtest/gtest.h>

using engine::ScratchVector;

TEST(ScratchVector, ALeaseStartsEmptyAndReusesTheStorageOfTheLastOne) {
    ScratchVector<int> scratch;
    const int* first = nullptr;
    {
        auto a = scratch.take();
        for (int i = 0; i < 100; ++i) a->push_back(i);
        first = a->data();
    }
    auto b = scratch.take();
    EXPECT_TRUE(b->empty()) << "a lease hands back its items cleared";
    EXPECT_GE(b->capacity(), 100u);
    EXPECT_EQ(b->data(), first) << "the next lease gets the same storage";
}

TEST(ScratchVector, ANestedLeaseHasItsOwnItemsAndTheLargerStorageIsKept) {
    ScratchVector<int> scratch;
    {
        auto outer = scratch.take();
        outer->assign({1, 2, 3});
        {
            auto inner = scratch.take();
            EXPECT_TRUE(inner->empty());
            for (int i = 0; i < 50; ++i) inner->push_back(-i);
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3})) << "the nested lease left the outer one alone";
    }
    // The 50-item list came back first and the 3-item one after it, so a later, smaller return
    // must not displace the larger storage.
    auto next = scratch.take();
    EXPECT_TRUE(next->empty());
    EXPECT_GE(next->capacity(), 50u) << "the larger of the two lists is the one kept";
}
