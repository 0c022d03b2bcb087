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

#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/JsonFwd.hpp"

namespace quorvath_app {

class ScenarioAdsAndPurchases : public ScenarioGroup {
public:
    explicit ScenarioAdsAndPurchases(ScenarioContext& context) : c_(context) {}

    static const ScenarioNames& names();
    static std::optional<std::string> checkVerb(const std::string& verb, const engine::Json& step);
    static std::optional<std::string> checkRead(const std::string& kind, const engine::Json& arg);
    std::optional<std::string> run(const std::string& verb, const engine::Json& step) override;
    engine::Json read(const std::string& kind, const engine::Json& arg, bool peek) override;

private:
    ScenarioContext& c_;
};

}  // namespace quorvath_app
