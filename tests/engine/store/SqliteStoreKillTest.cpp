// A process writing through the store is killed at seeded moments; every write it
// reported finished must be in the file, and the file must open cleanly.
#include "engine/store/SqliteStore.hpp"

#include "StoreTestFolder.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNextKey = "Next";

std::string valueOf(std::int32_t n) {
    return "write " + std::to_string(n) + std::string(static_cast<size_t>(n % 300), '.');
}

// The child: continues the numbered writes where the store says the last run
// stopped, and reports each one on `out` once its set has returned. Never returns.
[[noreturn]] void writeUntilKilled(const fs::path& file, int out) {
    auto store = SqliteStore::open(file);
    if (!store->persistent()) _exit(3);
    for (std::int32_t n = store->getInt(kNextKey);; ++n) {
        store->setString("w" + std::to_string(n), valueOf(n));
        store->setInt(kNextKey, n + 1);
        if (n % 37 == 0) store->save();  // some kills land in a checkpoint
        if (::write(out, &n, sizeof n) != sizeof n) _exit(5);
    }
}

// Reads `count` reports; returns the last one, or -1 when the child stopped reporting.
std::int32_t readReports(int in, int count) {
    std::int32_t last = -1;
    for (int i = 0; i < count; ++i) {
        std::int32_t n = 0;
        size_t got = 0;
        while (got < sizeof n) {
            ssize_t r = ::read(in, reinterpret_cast<char*>(&n) + got, sizeof n - got);
            if (r <= 0) return -1;
            got += static_cast<size_t>(r);
        }
        last = n;
    }
    return last;
}

TEST(SqliteStoreKill, EveryReportedWriteSurvivesSigkill) {
    testing::StoreTestFolder folder;
    const fs::path file = folder.path() / "profile" / "store.sqlite";
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 150);
    std::int32_t lastReported = -1;

    for (int round = 0; round < 8; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(pipeFds[0]);
            writeUntilKilled(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        const std::int32_t last = readReports(pipeFds[0], reportsBeforeKill(random));
        ::kill(child, SIGKILL);
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_NE(last, -1) << "round " << round << ": the child stopped early, status " << status;
        ASSERT_GT(last, lastReported) << "round " << round << " did not continue where the last one stopped";
        lastReported = last;

        LogCapture capture;
        auto store = SqliteStore::open(file);
        EXPECT_EQ(capture.count(LogLevel::Error), 0) << "round " << round;
        ASSERT_TRUE(store->persistent());
        EXPECT_GT(store->getInt(kNextKey), lastReported);
        for (std::int32_t n = 0; n <= lastReported; ++n)
            ASSERT_EQ(store->getString("w" + std::to_string(n)), valueOf(n)) << "round " << round << ", write " << n;
    }
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
}

}  // namespace
}  // namespace engine
