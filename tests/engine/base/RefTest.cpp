// Refs read as missing once their target is gone, also after a new target took over the
// freed liveness slot, and a copy of a target is a target of its own.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Ref.hpp"

using engine::Ref;

namespace {
struct Target : engine::Tracked {
    int value = 0;
};
}  // namespace

TEST(Ref, MissingAfterItsTargetDiesEvenWhenANewTargetReusesTheSlot) {
    auto first = std::make_unique<Target>();
    Ref<Target> ref(first.get());
    const Ref<Target> copy = ref;
    ASSERT_EQ(ref.get(), first.get());
    first.reset();
    EXPECT_TRUE(ref.missing());
    EXPECT_TRUE(copy.missing());

    // Freed slots are handed out again; the old Refs must not come back to life.
    std::vector<std::unique_ptr<Target>> later;
    for (int i = 0; i < 8; ++i) later.push_back(std::make_unique<Target>());
    EXPECT_TRUE(ref.missing());
    EXPECT_EQ(ref, nullptr);
    Ref<Target> fresh(later.front().get());
    EXPECT_EQ(fresh.get(), later.front().get());
    EXPECT_FALSE(ref == fresh);
}

TEST(Ref, ACopiedTargetHasItsOwnLivenessAndAssignmentKeepsIt) {
    Target a;
    Ref<Target> toA(&a);
    {
        Target b = a;  // a copy: a new target
        Ref<Target> toB(&b);
        b = a;  // assignment copies values, not liveness
        EXPECT_EQ(toB.get(), &b);
    }
    EXPECT_EQ(toA.get(), &a);
    EXPECT_TRUE(Ref<Target>().missing());
    EXPECT_TRUE(Ref<Target>(nullptr).missing());
}
