// The simulated device services behind the rewards and the start-up: wall clock, calendar,
// push messaging, notification permission, review flow and the dependency check.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../ServiceClock.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "platform/analytics/SimulatedAnalyticsDependencies.hpp"
#include "platform/calendar/SimulatedRewardCalendar.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "platform/notifications/SimulatedNotificationPermission.hpp"
#include "platform/push/SimulatedPushMessaging.hpp"
#include "platform/review/SimulatedReviewFlow.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;
using testing_support::TestWorld;

namespace {

// A fixed clock reading, so that expected times can be worked out by hand. The stored text
// "1800000000" in the near-limit cases further down repeats this number, so the two have to change
// together.
constexpr std::int64_t kStart = 1'800'000'000;

template <typename T, typename I>
T& simulated(TestWorld& w) {
    return dynamic_cast<T&>(*w.rt().service<I>());
}

// An assets folder holding only settings/calendar.json with `text`.
struct CalendarFolder {
    fs::path root;
    explicit CalendarFolder(const std::string& text) {
        // The running test is asked for its name, so a CalendarFolder can be built only inside a
        // test: elsewhere current_test_info() gives null.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id keeps tests running side by side apart. Two folders alive in
        // one test would share a path, and the first to go would delete the other's file, so tests
        // with several cases let each folder go out of scope before they make the next.
        root = fs::temp_directory_path() /
               (std::string("quorvath-calendar-") + info->name() + "-" + std::to_string(::getpid()));
        fs::create_directories(root / "settings");
        // The stream is a temporary, closed at the end of this statement, so the text is complete
        // on disk before a calendar reads it.
        std::ofstream(root / "settings" / "calendar.json") << text;
    }
    ~CalendarFolder() {
        // With an error code, a failed removal is ignored; the other overload could throw out of
        // the destructor and end the whole test run.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// What the claim listener was told, copied so it can be checked after the call. Here day counts
// from 1, while currentDay() counts from 0: the first claim reports day 1 and leaves currentDay()
// at 1, which is the second day.
struct Claim {
    int day, value;
    std::string picture, name;
};

}  // namespace

TEST(SimulatedWallClock, RunsOnWithTheFramesRealTimeAndCanBeSetOrMoved) {
    TestWorld w;
    auto& clock = simulated<platform::SimulatedWallClock, platform::WallClock>(w);
    clock.set(kStart);
    EXPECT_EQ(clock.now(), kStart);
    // At scale 0 game time stands still, so whatever the clock gains in the next run comes from
    // real time. Of the 2.5 seconds, the 2 whole ones show.
    w.rt().setTimeScale(0);
    w.run(2.5);
    EXPECT_EQ(clock.now(), kStart + 2) << "whole seconds of real time, whatever the time scale";
    clock.advance(86400);
    EXPECT_EQ(clock.now(), kStart + 2 + 86400);
    clock.set(kStart);
    // This holds whether or not set() drops the half second left from the earlier run: with it,
    // 1.5 seconds still show as one.
    w.run(1);
    EXPECT_EQ(clock.now(), kStart + 1);
}

TEST(SimulatedRewardCalendar, ClaimsOncePerWaitInTableOrderAndStartsAgainAfterTheLastDay) {
    TestWorld w;
    CalendarFolder folder(R"({"waitSeconds": 3600, "days": [
        {"picture": "Rewards/Sprites/Coins", "value": 100}, {"value": 0, "rewardName": "Car"}]})");
    platform::SimulatedRewardCalendar calendar(w.rt(), folder.root);
    auto& clock = simulated<platform::SimulatedWallClock, platform::WallClock>(w);
    clock.set(kStart);
    std::vector<Claim> claims;
    // The listener commits the batch it is handed and returns the commit's result as its answer.
    // The claim reaches the store through this commit, and the second calendar below reads it from
    // there.
    calendar.setClaimListener(
        [&](int day, int value, const std::string& picture, const std::string& name, engine::StoreBatch& claim) {
            claims.push_back({day, value, picture, name});
            return w.rt().store().commit(claim);
        });
    ASSERT_EQ(calendar.days().size(), 2u);
    EXPECT_EQ(calendar.waitSeconds(), 3600);
    EXPECT_TRUE(calendar.waitOver()) << "never claimed";

    ASSERT_TRUE(calendar.claim());
    EXPECT_FALSE(calendar.claim());
    EXPECT_EQ(calendar.currentDay(), 1);
    EXPECT_EQ(calendar.remainingText(), "01:00:00");
    // 3599 of the 3600 seconds leave one to go and the claim is still refused. The wait is over
    // when the elapsed time equals it, so one more second is enough.
    clock.advance(3599);
    EXPECT_EQ(calendar.remainingText(), "00:00:01");
    EXPECT_FALSE(calendar.claim());
    clock.advance(1);
    ASSERT_TRUE(calendar.claim());
    EXPECT_EQ(calendar.currentDay(), 0) << "after the last day, the first again";
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].day, 1);
    EXPECT_EQ(claims[0].value, 100);
    EXPECT_EQ(claims[0].picture, "Rewards/Sprites/Coins");
    EXPECT_EQ(claims[1].day, 2);
    EXPECT_EQ(claims[1].name, "Car");

    // The state lives in the store: another calendar on the same store sees it.
    platform::SimulatedRewardCalendar again(w.rt(), folder.root);
    // Day 0 is also what an empty store would give. The wait still running, checked next, is what
    // shows that this calendar reads the other one's claim.
    EXPECT_EQ(again.currentDay(), 0);
    EXPECT_FALSE(again.waitOver());

    // A clock set back before the last claim waits one full wait at most.
    clock.advance(-10 * 86400);
    // The last claim was at kStart + 3600 and the clock now stands 864000 seconds before it.
    // Counted plainly, 867600 seconds or 241 hours would be left; the cap brings that down to the
    // 3600 of one wait.
    EXPECT_EQ(calendar.remainingText(), "01:00:00");
}

TEST(SimulatedRewardCalendar, BrokenSettingsAndStoredStateGiveErrorsNotCrashes) {
    TestWorld w;
    struct Case {
        const char* what;
        const char* text;
        size_t days;
    };
    // The days column counts the entries that survive. In the fourth case "x" and 7 are skipped
    // and 5 stays; in the last only 2147483647 fits, since the others are out of range and 1.5 is
    // not whole.
    const Case cases[] = {
        {"bad JSON", "{\"days\": [", 0},
        {"not an object", "[1, 2]", 0},
        {"days not an array", R"({"days": 3})", 0},
        {"a bad day is skipped", R"({"waitSeconds": -1, "days": [{"value": "x"}, 7, {"value": 5}]})", 1},
        {"a value beyond a whole number's range is refused, not wrapped",
         R"({"days": [{"value": 9999999999}, {"value": -9999999999}, {"value": 18446744073709551615},
                      {"value": 2147483647}, {"value": 1.5}]})",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is shared by all cases, so without this an error from an earlier case would
        // satisfy the count below.
        w.log().clear();
        CalendarFolder folder(c.text);
        platform::SimulatedRewardCalendar calendar(w.rt(), folder.root);
        EXPECT_EQ(calendar.days().size(), c.days);
        EXPECT_GE(w.log().count(engine::LogLevel::Error), 1);
        // No case supplies a usable wait: one gives -1 and the others give none, so each ends up
        // with the default.
        EXPECT_EQ(calendar.waitSeconds(), platform::SimulatedRewardCalendar::kDefaultWaitSeconds);
        if (c.days == 0) {
            EXPECT_FALSE(calendar.claim());
        }
    }
    // A stored day out of range and a stored claim time that is not a number.
    CalendarFolder folder(R"({"days": [{"value": 1}, {"value": 2}]})");
    platform::SimulatedRewardCalendar calendar(w.rt(), folder.root);
    // Both values are written after the calendar was built, so it has to read the store when
    // asked, not only in its constructor. Day 99 of a two-day table reads as the first day, and
    // "12x" does not hold up a claim.
    w.rt().store().setInt(platform::SimulatedRewardCalendar::kDayKey, 99);
    w.rt().store().setString(platform::SimulatedRewardCalendar::kLastClaimKey, "12x");
    EXPECT_EQ(calendar.currentDay(), 0);
    EXPECT_TRUE(calendar.waitOver());
    // Without a popup template the popup cannot show.
    w.log().clear();
    EXPECT_FALSE(calendar.showPopup());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "popup template"));
}

TEST(SimulatedRewardCalendar, AfterAnyClockMoveTheNextClaimIsDueWithinOneFullWait) {
    // Has to equal the waitSeconds in the settings text below, because the expected delays are
    // worked out from it.
    constexpr std::int64_t kWait = 60;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kYear9999 = 253'402'300'799;  // 9999-12-31 23:59:59
    struct Case {
        const char* what;
        std::int64_t claimAt;   // the clock when the day is claimed
        std::int64_t movedTo;   // the clock right after the claim is moved here, then time runs
        std::int64_t dueAfter;  // seconds of waiting after the move until the next claim is due
    };
    // After a move back, the wait starts again from the new clock. Back by a second: due at kStart
    // + 59, though the old claim time would give kStart + 60. Two cases also guard the arithmetic:
    // kMax - 5 plus 60 does not fit in 64 bits, nor does the distance from the lowest value to
    // kMax - 1.
    const Case cases[] = {
        {"no move", kStart, kStart, kWait},
        {"ahead by half a wait", kStart, kStart + kWait / 2, kWait / 2},
        {"ahead by ten days", kStart, kStart + 10 * 86400, 0},
        {"back by a second", kStart, kStart - 1, kWait},
        {"back by ten days", kStart, kStart - 10 * 86400, kWait},
        {"claimed in the year 9999, back to today", kYear9999, kStart, kWait},
        {"claimed 5e12 s ahead, back to today", kStart + 5'000'000'000'000, kStart, kWait},
        {"claimed near the 64-bit limit, back to today", kMax - 5, kStart, kWait},
        {"claimed at the far past, then ahead to the limit", std::numeric_limits<std::int64_t>::min(), kMax - 1, 0},
        {"back to before 1970", kStart, -kWait * 100, kWait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case means an empty store, so the first claim is not held up by the
        // case before.
        TestWorld w;
        CalendarFolder folder(R"({"waitSeconds": 60, "days": [{"value": 100}, {"value": 200}]})");
        platform::SimulatedRewardCalendar calendar(w.rt(), folder.root);
        calendar.setClaimListener([&](int, int, const std::string&, const std::string&, engine::StoreBatch& claim) {
            return w.rt().store().commit(claim);
        });
        auto& clock = simulated<platform::SimulatedWallClock, platform::WallClock>(w);
        clock.set(c.claimAt);
        ASSERT_TRUE(calendar.claim());
        clock.set(c.movedTo);
        EXPECT_LE(calendar.timeUntilNextClaim().totalSeconds(), kWait) << calendar.remainingText();
        if (c.dueAfter > 0) {
            // Stopping half a second short and then running one second checks both sides of the
            // due time without depending on the exact frame. For a wait of 60, the checks fall at
            // 59.5 and 60.5 seconds.
            w.run(static_cast<double>(c.dueAfter) - 0.5);
            EXPECT_FALSE(calendar.waitOver()) << calendar.remainingText();
            // The next start reads the same wait from the store.
            platform::SimulatedRewardCalendar nextStart(w.rt(), folder.root);
            EXPECT_FALSE(nextStart.waitOver()) << nextStart.remainingText();
            w.run(1);
        }
        EXPECT_TRUE(calendar.waitOver()) << calendar.remainingText();
        EXPECT_TRUE(calendar.claim());
        // The table has two days, so the second claim goes past the end and back to the first.
        EXPECT_EQ(calendar.currentDay(), 0);
    }
}

TEST(SimulatedRewardCalendar, StoredTimesAndWaitsNearTheLimitsDoNotOverflow) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* what;
        const char* settings;
        std::int64_t clock;
        const char* stored;  // the stored claim time
        std::int64_t left;   // seconds until the next claim
    };
    // Cases without waitSeconds get the default of 86400. With clock and claim both at the limit,
    // claim time plus wait would overflow, yet the full 86400 must be left. With the longest wait
    // and a claim at the lowest value, the elapsed time itself exceeds 64 bits and must count as
    // over.
    const Case cases[] = {
        {"the longest wait, just claimed", R"({"waitSeconds": 9223372036854775807, "days": [{"value": 1}]})", kStart,
         "1800000000", kMax},
        {"the longest wait, claimed at the far past", R"({"waitSeconds": 9223372036854775807, "days": [{"value": 1}]})",
         kStart, "-9223372036854775808", 0},
        {"a claim at the limit", R"({"days": [{"value": 1}]})", kStart, "9223372036854775807", 86400},
        {"a clock at the limit", R"({"days": [{"value": 1}]})", kMax, "9223372036854775807", 86400},
        {"a claim at the far past", R"({"days": [{"value": 1}]})", kStart, "-9223372036854775808", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        CalendarFolder folder(c.settings);
        platform::SimulatedRewardCalendar calendar(w.rt(), folder.root);
        simulated<platform::SimulatedWallClock, platform::WallClock>(w).set(c.clock);
        w.rt().store().setString(platform::SimulatedRewardCalendar::kLastClaimKey, c.stored);
        EXPECT_EQ(calendar.timeUntilNextClaim().totalSeconds(), c.left);
        EXPECT_FALSE(calendar.remainingText().empty());
    }
}

TEST(SimulatedWallClock, MovesStopAtTheEndsOfItsRange) {
    TestWorld w;
    auto& clock = simulated<platform::SimulatedWallClock, platform::WallClock>(w);
    clock.set(std::numeric_limits<std::int64_t>::max() - 1);
    // Only one of these three seconds fits below the maximum; the clock stays there instead of
    // wrapping to a negative time.
    w.run(3);
    EXPECT_EQ(clock.now(), std::numeric_limits<std::int64_t>::max());
    clock.advance(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(clock.now(), std::numeric_limits<std::int64_t>::max());
    clock.set(std::numeric_limits<std::int64_t>::min() + 1);
    clock.advance(-10);
    EXPECT_EQ(clock.now(), std::numeric_limits<std::int64_t>::min());
}

TEST(SimulatedPushMessaging, TheTokenAndMessagesArriveBetweenFramesAndOnlyToSubscribers) {
    TestWorld w;
    auto& push = simulated<platform::SimulatedPushMessaging, platform::PushMessaging>(w);
    std::vector<std::string> tokens;
    std::vector<platform::PushMessage> messages;
    push.onTokenReceived([&](const std::string& t) { tokens.push_back(t); });
    const int id = push.onMessageReceived([&](const platform::PushMessage& m) { messages.push_back(m); });
    EXPECT_TRUE(tokens.empty());
    // The small extra time lets the frame that passes the delay run in full, so the check does not
    // hang on rounding.
    w.run(platform::SimulatedPushMessaging::kTokenSeconds + 0.05);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0], push.token());

    platform::PushMessage m;
    m.notification = platform::PushNotification{"T", "B"};
    push.deliver(m);
    EXPECT_TRUE(messages.empty()) << "not inside the sender's call";
    w.step();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].notification->title, "T");

    // The id belongs to the message handler alone. The next message therefore reaches nobody and
    // the count stays at 1, while the token handler still hears of the rotation.
    push.unsubscribe(id);
    push.deliver(m);
    push.rotateToken("fresh");
    w.step();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(tokens.back(), "fresh");
}

TEST(SimulatedNotificationPermission, ARequestIsAnsweredLaterAsScripted) {
    TestWorld w;
    auto& p = simulated<platform::SimulatedNotificationPermission, platform::NotificationPermission>(w);
    EXPECT_FALSE(p.isGranted(platform::kPostNotifications));
    p.setAnswer(false);
    p.request(platform::kPostNotifications);
    w.run(1);
    EXPECT_FALSE(p.isGranted(platform::kPostNotifications));
    // This only scripts the reply to come: permission is still refused right after the request and
    // changes once frames have run. An earlier refusal does not block asking again.
    p.setAnswer(true);
    p.request(platform::kPostNotifications);
    EXPECT_FALSE(p.isGranted(platform::kPostNotifications));
    w.run(1);
    EXPECT_TRUE(p.isGranted(platform::kPostNotifications));
    EXPECT_EQ(p.requests().size(), 2u);
}

TEST(SimulatedNotificationPermission, AnAnswerGivenOnceIsRememberedByTheNextStart) {
    platform_test::ScratchFolder data;
    const fs::path file = data.path() / platform::SimulatedNotificationPermission::kFileName;
    {
        platform::SimulatedNotificationPermission first(file);
        platform_test::ServiceClock clock(first);
        EXPECT_FALSE(first.isGranted(platform::kPostNotifications));
        // No answer was scripted, so this also fixes the default: a request is granted.
        first.request(platform::kPostNotifications);
        clock.run(1);
        EXPECT_TRUE(first.isGranted(platform::kPostNotifications));
    }
    platform::SimulatedNotificationPermission next(file);
    EXPECT_TRUE(next.isGranted(platform::kPostNotifications)) << "granted in the earlier run";
    // The answer is kept across starts, but the list of requests covers one run.
    EXPECT_TRUE(next.requests().empty());
    next.setGranted(platform::kPostNotifications, false);  // withdrawn in the system's settings
    // Read by a new object while next is still alive, so the withdrawal has to be in the file
    // already and cannot wait for next to be destroyed.
    EXPECT_FALSE(platform::SimulatedNotificationPermission(file).isGranted(platform::kPostNotifications));
    platform::SimulatedNotificationPermission otherInstall(data.path() / "elsewhere.json");
    EXPECT_FALSE(otherInstall.isGranted(platform::kPostNotifications));
}

TEST(SimulatedPushMessaging, TheTokenIsOnePerInstallKeptInTheDataFolder) {
    platform_test::ScratchFolder data, otherData;
    // Each call is one start of the app: the service is built on the file, runs until its token
    // arrives and is destroyed on return.
    auto tokenOf = [](const fs::path& file) {
        platform::SimulatedPushMessaging push(file);
        platform_test::ServiceClock clock(push);
        std::string got;
        push.onTokenReceived([&](const std::string& t) { got = t; });
        clock.run(platform::SimulatedPushMessaging::kTokenSeconds + 0.05);
        return got;
    };
    const fs::path file = data.path() / platform::SimulatedPushMessaging::kFileName;
    const std::string first = tokenOf(file);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(tokenOf(file), first) << "the next start of the same install";
    EXPECT_NE(tokenOf(otherData.path() / platform::SimulatedPushMessaging::kFileName), first) << "another install";
    {
        platform::SimulatedPushMessaging push(file);
        // No clock runs in this block, so the rotated token has to reach the file without the help
        // of a frame.
        push.rotateToken("sim-rotated");
    }
    EXPECT_EQ(tokenOf(file), "sim-rotated") << "a rotated token is the install's token from then on";
}

TEST(SimulatedServiceFiles, ABrokenOrSpecialFileIsOneErrorLineAndTheServiceGoesOn) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    // One file is given to both services in turn, so the wrong-types case spoils a key for each.
    // Opening a FIFO for reading normally blocks until a writer appears, so a service that opened
    // it without looking at its type first would hang the test.
    const Case cases[] = {
        {"not JSON", [](const fs::path& f) { std::ofstream(f) << "{\"token\": "; }},
        {"not an object", [](const fs::path& f) { std::ofstream(f) << "[1]"; }},
        {"wrong types", [](const fs::path& f) { std::ofstream(f) << R"({"token": 5, "answers": 7})"; }},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform_test::ScratchFolder data;
        const fs::path file = data.path() / "service.json";
        c.make(file);
        engine::LogCapture log;
        platform::SimulatedNotificationPermission permission(file);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
        EXPECT_FALSE(permission.isGranted(platform::kPostNotifications));
        // Cleared so that the next count belongs to the push service alone, and so that the search
        // for the token covers its lines from construction on.
        log.clear();
        platform::SimulatedPushMessaging push(file);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
        platform_test::ServiceClock clock(push);
        std::string token;
        push.onTokenReceived([&](const std::string& t) { token = t; });
        clock.run(1);
        EXPECT_FALSE(token.empty()) << "a token for this run, whatever the file";
        // The token must not be written to the log, not even in the line that reports the broken
        // file.
        for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    }
}

TEST(SimulatedReviewFlow, AReviewInfoServesOneLaunch) {
    TestWorld w;
    auto& flow = simulated<platform::SimulatedReviewFlow, platform::ReviewFlow>(w);
    auto manager = flow.createManager();
    auto request = manager->requestReviewFlow();
    EXPECT_FALSE(request->isDone);
    w.run(0.25);
    ASSERT_TRUE(request->isDone);
    ASSERT_TRUE(request->info.has_value());
    // All three launches start before a frame runs. The first uses up the info at once, so the
    // second is refused although the first review has not ended; the third carries a number made
    // up here, not one from a request.
    auto first = manager->launchReviewFlow(*request->info);
    auto second = manager->launchReviewFlow(*request->info);
    auto forged = manager->launchReviewFlow(platform::ReviewInfo{12345});
    w.run(1.05);
    EXPECT_EQ(first->error, platform::ReviewErrorCode::NoError);
    EXPECT_EQ(second->error, platform::ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(forged->error, platform::ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(flow.completedReviews(), 1);
    // Each name must survive the trip to a code and back. The lookup gives an optional that is
    // empty for unknown names, and it minds upper and lower case.
    for (const char* name : {"NoError", "StoreNotFound", "NetworkError", "InvalidRequest", "InternalError"})
        EXPECT_STREQ(platform::reviewErrorName(*platform::reviewErrorFromName(name)), name);
    EXPECT_FALSE(platform::reviewErrorFromName("noerror").has_value());
}

TEST(SimulatedAnalyticsDependencies, TheCheckEndsLaterWithItsStatus) {
    TestWorld w;
    auto& deps = simulated<platform::SimulatedAnalyticsDependencies, platform::AnalyticsDependencies>(w);
    auto ok = deps.checkAndFix();
    // Set while the first check is still running. That check must end as available all the same,
    // so a check takes its status when it starts, not when it ends.
    deps.setStatus("UnavailableUpdating");
    auto failed = deps.checkAndFix();
    EXPECT_FALSE(ok->isDone);
    w.run(platform::SimulatedAnalyticsDependencies::kCheckSeconds + 0.05);
    EXPECT_TRUE(ok->available());
    EXPECT_TRUE(failed->isDone);
    EXPECT_EQ(failed->status, "UnavailableUpdating");
}
