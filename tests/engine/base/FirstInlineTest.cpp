// A list with its first entry inline keeps the order of what stays in it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/FirstInline.hpp"

using engine::FirstInline;

namespace {
// Checks a pointer list that stores its first entry inline, by copying its contents out through
// forEach and comparing order and identity. Since the first entry is kept apart from the rest, the
// cases concentrate on removing it and on refilling an emptied list.
std::vector<int*> contents(const FirstInline<int>& list) {
    std::vector<int*> out;
    list.forEach([&](int* p) { out.push_back(p); });
    return out;
}
}  // namespace

TEST(FirstInline, EntriesKeepTheirOrderWhicheverIsRemoved) {
    int a = 0, b = 0, c = 0, d = 0;
    struct Case {
        const char* what;
        int* removed;
        std::vector<int*> left;
    };
    // With a removed, b must come first and the rest follow unchanged. The null pointer matches no
    // entry, so erasing it changes nothing.
    const Case cases[] = {
        {"the inline first", &a, {&b, &c, &d}},
        {"one in the middle", &c, {&a, &b, &d}},
        {"the last", &d, {&a, &b, &c}},
        {"one not there", nullptr, {&a, &b, &c, &d}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FirstInline<int> list;
        for (int* p : {&a, &b, &c, &d}) list.push_back(p);
        list.erase(k.removed);
        EXPECT_EQ(contents(list), k.left);
    }

    FirstInline<int> one;
    EXPECT_TRUE(one.empty());
    one.push_back(&a);
    EXPECT_FALSE(one.empty());
    one.erase(&a);
    EXPECT_TRUE(one.empty());
    EXPECT_TRUE(contents(one).empty());
    one.push_back(&b);
    one.push_back(&c);
    // Clearing must drop both the inline entry and the one after it; the next entry added is then
    // the only one.
    one.clear();
    EXPECT_TRUE(one.empty());
    one.push_back(&d);
    EXPECT_EQ(contents(one), std::vector<int*>{&d});
}
