// A purchase the store took payment for while the game stopped before granting it: the game's
// own assets, three processes on one data folder.
#include <gtest/gtest.h>

#include <string>

#include "QuorvathProcess.hpp"

#include "engine/base/Json.hpp"

namespace app_tests {

namespace {

using engine::Json;

ProcessResult runIn(TempFolder& tmp, const std::filesystem::path& data, const std::string& name,
                    const std::string& steps) {
    const auto file = tmp.write(name, R"({"scene": "Boot", "steps": [
        {"until": {"scene": true}, "equals": "Main Menu", "timeout": 6},
        {"until": {"purchases": "initialized"}, "equals": true, "timeout": 2},)" +
                                          steps + "]}");
    ProcessResult r = QuorvathProcess::run({"--data-dir", data.string(), "--scenario", file.string()});
    EXPECT_TRUE(r.exited && r.exitCode == 0) << r.describe();
    return r;
}

}  // namespace

TEST(PurchaseRestart, APaymentLeftUngrantedIsGrantedAtTheNextStartOnce) {
    TempFolder tmp;
    const auto data = tmp.fresh("data");
    // Ends on the frame the store recorded the payment, before the game heard of it.
    ProcessResult paid = runIn(tmp, data, "paid.json", R"(
        {"press": "Coin Store/Store Button"},
        {"press": "Coin Store/Store Panel/Pack 2 Button"},
        {"until": {"purchases": "pending"}, "equals": ["coins_pack_2"], "timeout": 3},
        {"read": [{"prefs": "Money"}], "label": "stopped"})");
    EXPECT_EQ(paid.values("stopped"), Json::parse("[null]"));

    ProcessResult next = runIn(tmp, data, "next.json", R"(
        {"until": {"prefs": "Money"}, "equals": 5000, "timeout": 1},
        {"run": 2},
        {"read": [{"prefs": "Money"}, {"purchases": true}], "label": "granted"})");
    EXPECT_EQ(next.values("granted"),
              Json::parse(R"([5000, {"completed": 1, "inFlight": null, "initialized": true, "pending": []}])"));

    ProcessResult later = runIn(tmp, data, "later.json", R"(
        {"run": 2},
        {"read": [{"prefs": "Money"}, {"purchases": "completed"}], "label": "once"})");
    EXPECT_EQ(later.values("once"), Json::parse("[5000, 0]"));
}

}  // namespace app_tests
