#pragma once
// Runs scenarios through the real quorvath binary against the fixture assets
// (tests/fixtures/assets), each run with a fresh data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorvathProcess.hpp"

#include "engine/base/Json.hpp"

namespace app_tests {

class ScenarioProcessTest : public ::testing::Test {
protected:
    static std::string fixtureAssets() { return std::string(QUORVATH_TESTS_DIR) + "/fixtures/assets"; }

    // Writes `scenario` to a file and runs it; `extra` flags go after the standard ones.
    ProcessResult runScenario(const std::string& scenario, const std::vector<std::string>& extra = {}) {
        auto file = tmp_.write("scenario-" + std::to_string(++runs_) + ".json", scenario);
        return runFile(file.string(), extra);
    }
    ProcessResult runFile(const std::string& file, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {
            "--assets", fixtureAssets(), "--data-dir", tmp_.fresh("data").string(), "--scenario", file};
        args.insert(args.end(), extra.begin(), extra.end());
        return QuorvathProcess::run(args);
    }
    // Runs a scenario that must reach its end.
    ProcessResult runOk(const std::string& scenario, const std::vector<std::string>& extra = {}) {
        ProcessResult r = runScenario(scenario, extra);
        EXPECT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.exitCode, 0) << r.describe();
        EXPECT_EQ(r.withKey("done").size(), 1u) << r.describe();
        return r;
    }
    // The one read line of a run, by label.
    static engine::Json line(const ProcessResult& r, const std::string& label) {
        for (auto& j : r.withKey("label"))
            if (j["label"] == label) return j;
        ADD_FAILURE() << "no read labelled \"" << label << "\"\n" << r.describe();
        return engine::Json::object();
    }

    TempFolder tmp_;

private:
    int runs_ = 0;
};

}  // namespace app_tests
