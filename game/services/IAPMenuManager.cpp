/*
 * The main menu's coin-store panel: it passes button presses on to the purchase and ad managers,
 * and shows the outcome of a purchase. Control returns through GrantPurchase or OnPurchaseFailed,
 * which IAPManager calls when a menu is loaded. The other managers are looked up through their
 * instance at each use, so a missing one costs a warning or a skipped update, not a crash.
 */
#include "game/services/IAPMenuManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/SharedNames.hpp"
#include "game/menu/MainMenuManager.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/CoinGrant.hpp"
#include "game/services/IAPManager.hpp"
#include "game/services/IapMessageManager.hpp"
#include "platform/analytics/Analytics.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(IAPMenuManager);

namespace {
constexpr const char* kAnalyticsRewardAdClicked = "reward_ad_clicked";
constexpr const char* kNoStoreManager = "[IAP] No store manager: the purchase is not started";
constexpr const char* kNoAds = "[ADS] No ad service: the rewarded ad is skipped";
constexpr const char* kPurchased = "Purchase successful! Added {} coins. Total: {}";
constexpr const char* kPurchaseFailed = "Purchase failed. No coins added.";
}  // namespace

void IAPMenuManager::reflect(engine::TypeBuilder<IAPMenuManager>& t) {
    t.field("menuObj", &IAPMenuManager::menuObj);
    t.readOnly("playerCoins", &IAPMenuManager::playerCoins);
    t.method("IAPButtonClicked", &IAPMenuManager::IAPButtonClicked);
    t.method("RwarddedAdButtonClicked", &IAPMenuManager::RwarddedAdButtonClicked);
    t.method("OnPurchaseSuccess", &IAPMenuManager::OnPurchaseSuccess);
    t.method("OnPurchaseFailed", &IAPMenuManager::OnPurchaseFailed);
}

// The newest menu takes over the instance, unlike IAPManager, where the first one created stays.
void IAPMenuManager::created() { instance = this; }

void IAPMenuManager::IAPButtonClicked(const std::string& productID) {
    if (IAPManager* store = IAPManager::instance.get()) store->BuyProduct(productID);
    else engine::log().warning(kNoStoreManager);
}

void IAPMenuManager::RwarddedAdButtonClicked(int val) {
    if (auto* analytics = runtime().service<platform::Analytics>())
        analytics->logEvent(kAnalyticsRewardAdClicked, "source", "main_menu");
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowRewardedAd(val);
    else engine::log().warning(kNoAds);
}

// The empty id means that no transaction is recorded, so this grant isn't protected against being
// repeated.
void IAPMenuManager::OnPurchaseSuccess(int coinAmount) { GrantPurchase(coinAmount, {}); }

bool IAPMenuManager::GrantPurchase(int coinAmount, const std::string& transactionId) {
    const std::optional<int> total = CoinGrant::commit(runtime().store(), coinAmount, transactionId);
    // Leaves before anything visible changes: the panel stays open, and the caller decides what to
    // tell the player.
    if (!total) return false;
    // playerCoins takes the saved total, not a sum of its own: 300 saved coins and a pack of 2000
    // make it 2300.
    playerCoins = *total;
    if (auto* panel = menuObj.get()) panel->setActive(false);
    if (MainMenuManager* menu = MainMenuManager::instance.get()) menu->UpdateCoinsText();
    engine::log().info(kPurchased, coinAmount, playerCoins);
    if (IapMessageManager* popup = IapMessageManager::instance.get()) popup->ShowMessage(true);
    return true;
}

void IAPMenuManager::OnPurchaseFailed() {
    engine::log().info(kPurchaseFailed);
    if (IapMessageManager* popup = IapMessageManager::instance.get()) popup->ShowMessage(false);
}

}  // namespace Quorvath
