#pragma once
// Scenario verbs and reads that drive the simulated ad and purchase services:
//   {"ad": "close"}             the ad on screen closes now (a rewarded ad gives no reward)
//   {"ad": "click"}             the ad on screen is clicked
//   {"ad": "withholdReward"}    the next rewarded ad runs to its end without rewarding
//   {"ad": {"failLoad": "interstitial"|"rewarded"}}     that format's next load fails
//   {"ad": {"failDisplay": "interstitial"|"rewarded"}}  that format's next show fails
//   {"purchase": "succeed"|"fail"|"cancel"}             the next purchase's outcome
// Reads:
//   {"ads": true}  {"initialized": bool, "interstitial": STATE, "rewarded": STATE,
//                   "showing": "interstitial"|"rewarded"|null, "interstitialShows": N,
//                   "rewardedShows": N, "audioPaused": bool, "pendingReward": N|null}
//                  STATE is "idle", "loading", "ready" or "showing"; "pendingReward" is
//                  the ad service's amount (null without a living ad service)
//   {"purchases": true}  {"initialized": bool, "pending": [PRODUCT, ...], "inFlight": PRODUCT|null,
//                         "completed": N}  ("pending": paid, not yet finished by the game)
// {"ads": KEY} and {"purchases": KEY} read one entry of these (null when there is no such key).
// Without the simulated service a verb is an error and a read gives null.
#include <optional>
#include <string>

#include "engine/base/Json.hpp"

namespace engine {
class Runtime;
}

namespace quorvath_app {

class ScenarioServices {
public:
    static bool handlesVerb(const std::string& verb);
    static bool handlesRead(const std::string& kind);
    // Why the verb's or read's argument is malformed; nullopt when it is well formed.
    static std::optional<std::string> checkVerb(const std::string& verb, const engine::Json& arg);
    static std::optional<std::string> checkRead(const std::string& kind, const engine::Json& arg);
    // Runs a checked verb; the error when it could not be done.
    static std::optional<std::string> run(engine::Runtime& runtime, const std::string& verb, const engine::Json& arg);
    static engine::Json read(engine::Runtime& runtime, const std::string& kind, const engine::Json& arg);
};

}  // namespace quorvath_app
