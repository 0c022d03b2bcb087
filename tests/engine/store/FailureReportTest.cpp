// A run of failures is reported once, then counted now and then.
#include "engine/store/FailureReport.hpp"

#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FailureReport, FirstFailureInFullThenACountEveryHundred) {
    LogCapture capture;
    FailureReport report("store: /x/store.sqlite");
    report.failed("could not set a value: database or disk is full");
    ASSERT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_EQ(capture.lines()[0].text, "store: /x/store.sqlite: could not set a value: database or disk is full");

    // 99 more failures stop one short of the summary, so the next call must write it.
    for (int i = 0; i < FailureReport::kSummaryEvery - 1; ++i) report.failed("disk full");
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    report.failed("disk full");
    ASSERT_EQ(capture.count(LogLevel::Error), 2);
    EXPECT_EQ(capture.lines()[1].text, "store: /x/store.sqlite: 100 more failures (last: disk full)");
    // These take the run from 101 to 351 failures. Summaries fall due at 201 and 301, which raises
    // the error lines from 2 to 4; the last 50 failures are only counted.
    for (int i = 0; i < 250; ++i) report.failed("disk full");
    EXPECT_EQ(capture.count(LogLevel::Error), 4);
    EXPECT_EQ(report.failures(), 351);
}

TEST(FailureReport, SuccessEndsTheRunAndTheNextFailureIsReportedAgain) {
    LogCapture capture;
    FailureReport report("store: f");
    report.succeeded();
    EXPECT_TRUE(capture.lines().empty()) << "a success without failures says nothing";
    report.failed("a");
    report.failed("b");
    report.succeeded();
    EXPECT_EQ(report.failures(), 0);
    EXPECT_TRUE(capture.contains(LogLevel::Info, "store: f: working again after 2 failures"));
    report.failed("c");
    // The two lines are for "a" and "c"; "b" was counted silently. Had the success not ended the
    // run, "c" would have been silent too.
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "store: f: c"));
}

TEST(FailureReport, AlreadyReportedRunsOnlyCount) {
    LogCapture capture;
    FailureReport report("store: f");
    // Marking the run stands in for its first line, so even the first failure is silent and the
    // hundredth brings the first summary.
    report.markReported();
    for (int i = 0; i < FailureReport::kSummaryEvery - 1; ++i) report.failed("read-only");
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    report.failed("read-only");
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
