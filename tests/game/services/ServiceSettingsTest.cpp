// The services' settings file: the game's own file reads whole; a missing or broken file, or
// a value of the wrong kind, is one error line and leaves that value empty.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../../platform/ServiceClock.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/DeviceId.hpp"
#include "game/services/ServiceSettings.hpp"
#include "platform/ads/SimulatedAdMediation.hpp"

namespace {

using Quorvath::ServiceSettings;

TEST(ServiceSettings, TheGamesOwnFileHoldsValidKeysAndDeveloperDevices) {
    const ServiceSettings s = ServiceSettings::load(QUORVATH_ASSETS_DIR);
    EXPECT_TRUE(platform::SimulatedAdMediation::validAppKey(s.appKey));
    EXPECT_TRUE(platform::SimulatedAdMediation::validUnitId(s.interstitialUnitId));
    EXPECT_TRUE(platform::SimulatedAdMediation::validUnitId(s.rewardedUnitId));
    EXPECT_NE(s.interstitialUnitId, s.rewardedUnitId);
    EXPECT_FALSE(s.developerDevices.empty());
    // Written as the device service reports its id, or the analytics start-up skips them.
    for (const std::string& id : s.developerDevices)
        EXPECT_TRUE(engine::DeviceId::isWellFormed(id)) << "entry not a device id";
}

struct BadSettingsCase {
    const char* text;  // nullptr: no file at all
    const char* error;
    bool keyKept;  // the app key still read
};

TEST(ServiceSettings, BadInputIsOneErrorLineAndLeavesTheValueEmpty) {
    const std::vector<BadSettingsCase> cases = {
        {nullptr, "Service settings unread", false},
        {"{\"ads\": ", "Service settings unread", false},
        {"[1]", "the settings must be an object", false},
        {R"({"ads": "1c9e4a7f3"})", "\"ads\" must be an object", false},
        {R"({"ads": {"appKey": 7}})", "\"appKey\" must be a string", false},
        {R"({"ads": {"appKey": "1c9e4a7f3"}, "developerDevices": ["a", 2]})",
         "\"developerDevices\" must be a list of strings", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        platform_test::ScratchFolder dir;
        if (c.text) {
            std::filesystem::create_directories(dir.path() / "settings");
            std::ofstream(dir.path() / ServiceSettings::kFile) << c.text;
        }
        engine::LogCapture log;
        const ServiceSettings s = ServiceSettings::load(dir.path());
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(s.appKey.empty(), !c.keyKept);
        EXPECT_TRUE(s.developerDevices.empty());
    }
}

}  // namespace
