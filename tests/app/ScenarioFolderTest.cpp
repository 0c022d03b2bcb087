// Runs every project scenario in tests/scenarios/ through the binary with the game's own
// assets and a fresh data folder; each must run to its end (exit code 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "QuorvathProcess.hpp"

namespace fs = std::filesystem;
using app_tests::QuorvathProcess;
using app_tests::TempFolder;

TEST(ScenarioFolder, EveryProjectScenarioRunsToItsEnd) {
    const fs::path folder = fs::path(QUORVATH_TESTS_DIR) / "scenarios";
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no scenarios in " << folder;
    TempFolder tmp;
    for (auto& f : files) {
        SCOPED_TRACE(f.filename().string());
        auto r = QuorvathProcess::run({"--assets", QUORVATH_ASSETS_DIR, "--data-dir", tmp.fresh("data").string(),
                                       "--log-json", "--scenario", f.string()});
        EXPECT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.exitCode, 0) << r.describe();
    }
}
