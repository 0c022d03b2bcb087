#pragma once
// The device services' settings, read from assets/settings/services.json:
//   {"ads": {"appKey": "...", "interstitialUnitId": "...", "rewardedUnitId": "..."},
//    "developerDevices": ["...", ...]}
// A missing or broken file, or a value of the wrong kind, is one error line and leaves that
// value empty (no ads without an app key).
#include <filesystem>
#include <string>
#include <vector>

namespace Quorvath {

struct ServiceSettings {
    static constexpr const char* kFile = "settings/services.json";

    std::string appKey;                         // the ad-mediation app key
    std::string interstitialUnitId;             // INT_UNIT_ID
    std::string rewardedUnitId;                 // RV_UNIT_ID
    std::vector<std::string> developerDevices;  // developer devices, tagged by the analytics start-up

    static ServiceSettings load(const std::filesystem::path& assetsDir);
};

}  // namespace Quorvath
