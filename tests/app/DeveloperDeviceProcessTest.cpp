// The game's own services settings on a device they list: the boot's analytics start-up tags
// it as a developer device, with no error line about the configured ids.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "QuorvathProcess.hpp"
#include "engine/base/Json.hpp"
#include "engine/device/DeviceId.hpp"

namespace app_tests {

TEST(DeveloperDevice, ADeviceTheShippedSettingsListIsTaggedAtBoot) {
    TempFolder tmp;
    const auto data = tmp.fresh("data");
    // The first id of assets/settings/services.json, as the device keeps it in its data folder.
    std::ofstream(data / engine::DeviceId::kFileName) << "6f1d2c9a4b7e4e3a9c1583d0a2b7e641\n";
    const auto file = tmp.write("boot.json", R"({"scene": "Boot", "steps": [
        {"until": {"scene": true}, "equals": "Main Menu", "timeout": 6},
        {"run": 1},
        {"read": [{"analytics": true}], "label": "events"}]})");
    ProcessResult r = QuorvathProcess::run({"--data-dir", data.string(), "--scenario", file.string()});
    ASSERT_TRUE(r.exited && r.exitCode == 0) << r.describe();
    const engine::Json events = r.values("events").at(0);
    bool heartbeat = false;
    for (const auto& e : events) {
        heartbeat = heartbeat || e.at("name") == "dev_device_heartbeat";
        EXPECT_NE(e.at("name"), "debug_test_event") << "tagged as a regular device";
    }
    EXPECT_TRUE(heartbeat) << events.dump();
    EXPECT_EQ(r.err.find("not a device id"), std::string::npos) << r.err;
    for (const auto& line : r.lines) EXPECT_EQ(line.find("not a device id"), std::string::npos) << line;
}

}  // namespace app_tests
