// The log: formatted lines reach every sink; sinks that log, or add and remove sinks,
// while a line is delivered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"

using engine::Log;
using engine::LogLevel;
using engine::LogLine;

namespace {
struct LogTest : ::testing::Test {
    Log log;
    std::vector<std::string> heard;
    void SetUp() override { log.clearSinks(); }
};
}  // namespace

TEST_F(LogTest, ALineLoggedFromInsideASinkIsDeliveredWholeAndLeavesTheOuterLineIntact) {
    std::vector<std::string> second;
    log.addSink([&](const LogLine& l) {
        heard.push_back(l.text);
        if (l.level == LogLevel::Warning) log.info("inner line about {}", "something long enough to need the heap");
    });
    log.addSink([&](const LogLine& l) { second.push_back(l.text); });
    log.warning("outer line {} of {}", 1, "a text longer than any short-string buffer");
    const std::string outer = "outer line 1 of a text longer than any short-string buffer";
    const std::string inner = "inner line about something long enough to need the heap";
    EXPECT_EQ(heard, (std::vector<std::string>{outer, inner}));
    // The second sink hears the inner line first (it was delivered while the outer one
    // was still on its way) and the outer line unchanged after it.
    EXPECT_EQ(second, (std::vector<std::string>{inner, outer}));

    log.error("{}", "short");
    log.info("and a longer line that follows: {}", 42);
    EXPECT_EQ(second.back(), "and a longer line that follows: 42");
    EXPECT_EQ(second[second.size() - 2], "short");
}

TEST_F(LogTest, SinksAddedOrRemovedDuringALineTakeEffectFromTheNextLine) {
    int late = 0;
    int removedHeard = 0;
    int removable = 0;
    log.addSink([&](const LogLine& l) {
        heard.push_back(l.text);
        if (l.text == "first") {
            log.addSink([&](const LogLine&) { ++late; });
            log.removeSink(removable);
        }
    });
    removable = log.addSink([&](const LogLine&) { ++removedHeard; });
    log.info("first");
    EXPECT_EQ(late, 0);
    EXPECT_EQ(removedHeard, 1) << "a sink removed during a line still hears that line";
    log.info("second");
    EXPECT_EQ(late, 1);
    EXPECT_EQ(removedHeard, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(LogTest, WithNoSinksNothingIsHeardAndAddingOneStartsDelivery) {
    EXPECT_FALSE(log.hasSinks());
    log.info("nobody hears {}", 1);
    log.addSink([&](const LogLine& l) { heard.push_back(l.text); });
    EXPECT_TRUE(log.hasSinks());
    log.info("heard {}", 2);
    log.write(LogLevel::Info, "written as it is");
    EXPECT_EQ(heard, (std::vector<std::string>{"heard 2", "written as it is"}));
}
