// The project's steered free-mode run of "Level 1" over several seeds: in most of them the
// missile and the wings pickups come out while the car is still whole, and the car lasts a few
// seconds more, long enough to drive to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorvathProcess.hpp"

using app_tests::QuorvathProcess;
using app_tests::TempFolder;

namespace {

// One "steering" read: missile pickup out, wings pickup out, driver on foot, car health.
struct Second {
    bool missileOut = false;
    bool wingsOut = false;
    bool onFoot = false;
    double health = 0;
};

bool whole(const Second& s) { return !s.onFoot && s.health > 0; }

// Whether the car was whole when the pickup picked by `out` first showed, and `more` seconds later.
template <typename Out>
bool reachable(const std::vector<Second>& run, Out out, size_t more) {
    for (size_t i = 0; i < run.size(); ++i) {
        if (!out(run[i])) continue;
        return whole(run[i]) && i + more < run.size() && whole(run[i + more]);
    }
    return false;
}

TEST(SteeredRunPowerUps, MostSeedsReachTheMissileAndTheWingsWithTheCarWhole) {
    const std::string scenario =
        std::string(QUORVATH_TESTS_DIR) + "/scenarios/level1-steered-run-reaches-power-ups.json";
    constexpr size_t kLasts = 3;  // seconds the car stays whole after the wings come out
    TempFolder tmp;
    int reached = 0;
    const std::vector<int> seeds{1, 2, 3, 4, 5};
    for (int seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto r = QuorvathProcess::run({"--assets", QUORVATH_ASSETS_DIR, "--data-dir", tmp.fresh("data").string(),
                                       "--seed", std::to_string(seed), "--log-json", "--scenario", scenario});
        ASSERT_TRUE(r.exited) << r.describe();
        ASSERT_EQ(r.exitCode, 0) << r.describe();
        std::vector<Second> run;
        for (const auto& line : r.withKey("label")) {
            if (line["label"] != "steering") continue;
            const auto& v = line["values"];
            ASSERT_EQ(v.size(), 4u);
            run.push_back(
                {v[0].get<bool>(), v[1].get<bool>(), v[2].get<bool>(), v[3].is_number() ? v[3].get<double>() : 0});
        }
        ASSERT_FALSE(run.empty());
        const bool missile = reachable(
            run, [](const Second& s) { return s.missileOut; }, 0);
        const bool wings = reachable(
            run, [](const Second& s) { return s.wingsOut; }, kLasts);
        if (missile && wings) ++reached;
    }
    EXPECT_GE(reached, 4) << "of " << seeds.size() << " seeds";
}

}  // namespace
