/*
 * Lets a scenario steer the simulated ad and purchase services and read their state back. Verbs
 * are checked first and then run: checkVerb accepts only names that the small name-to-enum helpers
 * know, and run dereferences those helpers' results on the strength of that. Reads build a JSON
 * object of the whole state and then return either all of it or one key. The services are looked
 * up in the runtime on each use, so nothing is cached between steps.
 */
#include "app/scenario/ScenarioAdsAndPurchases.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "game/services/AdsManager.hpp"
#include "platform/ads/SimulatedAdMediation.hpp"
#include "platform/purchase/SimulatedPurchasing.hpp"

namespace quorvath_app {

namespace {

using engine::Json;
using platform::AdFormat;
using platform::SimulatedAdMediation;
using platform::SimulatedPurchasing;

constexpr const char* kAdVerbs =
    "the ad verb is \"close\", \"click\", \"withholdReward\", "
    "{\"failLoad\": FORMAT} or {\"failDisplay\": FORMAT} "
    "(FORMAT \"interstitial\" or \"rewarded\")";
constexpr const char* kScriptedError = "scripted by the scenario";

// Comparing JSON that is not a string with a name is simply false, so a number or an object gives
// nullopt here without throwing.
std::optional<AdFormat> formatNamed(const Json& j) {
    if (j == "interstitial") return AdFormat::Interstitial;
    if (j == "rewarded") return AdFormat::Rewarded;
    return std::nullopt;
}

const char* formatName(AdFormat f) { return f == AdFormat::Interstitial ? "interstitial" : "rewarded"; }

std::optional<SimulatedPurchasing::Outcome> outcomeNamed(const Json& j) {
    if (j == "succeed") return SimulatedPurchasing::Outcome::Succeed;
    if (j == "fail") return SimulatedPurchasing::Outcome::Fail;
    if (j == "cancel") return SimulatedPurchasing::Outcome::Cancel;
    return std::nullopt;
}

SimulatedAdMediation* ads(engine::Runtime& rt) {
    // The cast gives null both when no ad service is registered and when the registered one is not
    // the simulation, so callers need a single test for the two cases.
    return dynamic_cast<SimulatedAdMediation*>(rt.service<platform::AdMediation>());
}
SimulatedPurchasing* purchases(engine::Runtime& rt) {
    return dynamic_cast<SimulatedPurchasing*>(rt.service<platform::Purchasing>());
}

std::optional<std::string> runAd(SimulatedAdMediation& sim, const Json& arg) {
    if (arg == "close") {
        // Closing or clicking needs an ad on screen, and its absence fails the step. The verbs
        // further down set up something for later and need no ad showing.
        if (!sim.closeShowingAd()) return std::string("ad: no ad is on screen to close");
        return std::nullopt;
    }
    if (arg == "click") {
        if (!sim.clickShowingAd()) return std::string("ad: no ad is on screen to click");
        return std::nullopt;
    }
    if (arg == "withholdReward") {
        sim.withholdNextReward();
        return std::nullopt;
    }
    // checkVerb let through only an object with a single key, so without "failLoad" that key is
    // "failDisplay". It also checked the format name, which makes the dereference valid.
    if (arg.contains("failLoad")) sim.failNextLoad(*formatNamed(arg["failLoad"]), kScriptedError);
    else sim.failNextDisplay(*formatNamed(arg["failDisplay"]), kScriptedError);
    return std::nullopt;
}

Json adsState(engine::Runtime& rt, const SimulatedAdMediation& sim) {
    // Stays null while no ad is on screen, so a scenario can wait for an ad to appear or go.
    Json showing = nullptr;
    if (auto f = sim.showing()) showing = formatName(*f);
    Json pending = nullptr;
    // Null means there is no ads manager, which a reader can tell apart from a pending reward of
    // 0.
    if (Quorvath::AdsManager* service = Quorvath::AdsManager::Instance.get()) pending = service->pendingRewardAmount;
    auto* listener = rt.service<engine::AudioListener>();
    return {{"initialized", sim.initialized()},
            {"interstitial", SimulatedAdMediation::stateName(sim.state(AdFormat::Interstitial))},
            {"rewarded", SimulatedAdMediation::stateName(sim.state(AdFormat::Rewarded))},
            {"showing", showing},
            {"interstitialShows", sim.showCount(AdFormat::Interstitial)},
            {"rewardedShows", sim.showCount(AdFormat::Rewarded)},
            {"audioPaused", listener && listener->paused()},
            {"pendingReward", pending}};
}

Json purchasesState(const SimulatedPurchasing& sim) {
    Json pending = Json::array();
    // Only the product ids are listed, in the order the service holds them.
    for (auto& p : sim.pending()) pending.push_back(p.productId);
    Json inFlight = sim.purchaseInFlight().empty() ? Json(nullptr) : Json(sim.purchaseInFlight());
    return {{"initialized", sim.initialized()},
            {"pending", pending},
            {"inFlight", inFlight},
            {"completed", sim.completedCount()}};
}

}  // namespace

const ScenarioNames& ScenarioAdsAndPurchases::names() {
    // Pairs both verbs and both reads with their checks in one table, built on first use.
    static const ScenarioNames n{{{"ad", {}}, {"purchase", {}}}, &checkVerb, {"ads", "purchases"}, &checkRead};
    return n;
}

std::optional<std::string> ScenarioAdsAndPurchases::checkVerb(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    if (verb == "purchase") {
        if (!outcomeNamed(arg)) return std::string("the purchase verb is \"succeed\", \"fail\" or \"cancel\"");
        return std::nullopt;
    }
    if (arg == "close" || arg == "click" || arg == "withholdReward") return std::nullopt;
    // The size test also ensures that begin() points at an entry. {"failLoad": "rewarded"} passes,
    // while an object with both keys, or with a format of another name, falls through to the
    // error.
    if (arg.is_object() && arg.size() == 1 && (arg.contains("failLoad") || arg.contains("failDisplay")) &&
        formatNamed(arg.begin().value()))
        return std::nullopt;
    return std::string(kAdVerbs);
}

std::optional<std::string> ScenarioAdsAndPurchases::checkRead(const std::string& kind, const Json& arg) {
    // false is refused, as it would ask for nothing. A string passes whatever it says, because the
    // keys are known only once the state is built.
    if ((arg.is_boolean() && arg.get<bool>()) || arg.is_string()) return std::nullopt;
    return "the " + kind + " read is written {\"" + kind + "\": true} or {\"" + kind + "\": KEY}";
}

std::optional<std::string> ScenarioAdsAndPurchases::run(const std::string& verb, const Json& step) {
    engine::Runtime& rt = c_.runtime;
    const Json& arg = step[verb];
    if (verb == "purchase") {
        SimulatedPurchasing* sim = purchases(rt);
        if (!sim) return std::string("purchase: no simulated purchase service");
        // This only chooses how a purchase will end; it does not start one, so the step belongs
        // before the purchase it is meant for.
        sim->setNextOutcome(*outcomeNamed(arg));
        return std::nullopt;
    }
    SimulatedAdMediation* sim = ads(rt);
    if (!sim) return std::string("ad: no simulated ad service");
    return runAd(*sim, arg);
}

Json ScenarioAdsAndPurchases::read(const std::string& kind, const Json& arg, bool) {
    engine::Runtime& rt = c_.runtime;
    // Stays null when the simulated service is missing, so a read, unlike a verb, reports no error
    // then.
    Json state = nullptr;
    if (kind == "ads") {
        if (const SimulatedAdMediation* sim = ads(rt)) state = adsState(rt, *sim);
    } else if (const SimulatedPurchasing* sim = purchases(rt)) {
        state = purchasesState(*sim);
    }
    if (!arg.is_string()) return state;
    const std::string key = arg.get<std::string>();
    // An unknown key reads as null. {"ads": "rewardedShows"} gives just that count, and {"ads":
    // true} has already returned the whole object above.
    return state.is_object() && state.contains(key) ? state[key] : Json(nullptr);
}

}  // namespace quorvath_app
