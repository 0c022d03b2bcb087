/*
 * Connects the game to the purchase service and turns paid products into coins. start asks the
 * service to initialise with the packs; the service answers through the listener callbacks, and
 * storeController stays null until OnInitialized, which is what BuyProduct tests. A purchase then
 * comes back later, either to ProcessPurchase, whose result tells the service whether it is
 * finished, or to OnPurchaseFailed. The coins are saved by CoinGrant whether or not a menu is
 * loaded.
 */
#include "game/services/IAPManager.hpp"

#include <optional>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/base/LogSafe.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/services/CoinGrant.hpp"
#include "game/services/IAPMenuManager.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(IAPManager);

namespace {
// Texts that contain {} are complete formats with their own arguments; those ending in a colon are
// prefixes, joined to a value at the call.
constexpr const char* kRestore = "[IAP] Restore is not required on this platform.";
constexpr const char* kNoService = "[IAP] No purchase service: the coin store stays closed";
constexpr const char* kInitialized = "[IAP] Initialized successfully";
constexpr const char* kInitFailed = "[IAP] Initialize failed: ";
constexpr const char* kNotInitialized = "[IAP] Not initialized yet";
constexpr const char* kPurchasing = "[IAP] Purchasing: ";
constexpr const char* kNotAvailable = "[IAP] Product not available: ";
constexpr const char* kSuccess = "[IAP] Purchase success: ";
constexpr const char* kFailed = "[IAP] Purchase failed: {} | {}";
constexpr const char* kGrantedBefore = "[IAP] Purchase {} of {} was granted before: finished without granting it again";
constexpr const char* kNotSaved =
    "[IAP] The {} coins of {} could not be saved: the purchase stays pending and is handed over again at the next "
    "start";
constexpr const char* kGrantedWithoutMenu = "[IAP] No coin store open: added {} coins to the balance. Total: {}";
}  // namespace

void IAPManager::reflect(engine::TypeBuilder<IAPManager>& t) {
    t.method("BuyProduct", &IAPManager::BuyProduct);
    t.method("RestorePurchases", &IAPManager::RestorePurchases);
}

void IAPManager::created() {
    // A second manager (its object loaded again) leaves the living one and its store alone.
    if (instance && instance.get() != this) {
        runtime().destroy(object());
        return;
    }
    instance = this;
    // The manager has to survive scene changes, because the service keeps it as its listener and
    // may report a purchase in whichever scene is loaded.
    runtime().markPersistent(object());
}

void IAPManager::start() {
    if (!storeController) InitializePurchasing();
}

void IAPManager::destroyed() {
    // Removes this listener only; the service keeps talking to a living manager.
    if (auto* store = runtime().service<platform::Purchasing>()) store->removeListener(*this);
}

// Only asks for the connection: returning from here doesn't mean the store is ready, which
// OnInitialized reports. Without a service it logs a warning and storeController stays null, so
// purchases are refused.
void IAPManager::InitializePurchasing() {
    if (IsInitialized()) return;
    auto* store = runtime().service<platform::Purchasing>();
    if (!store) {
        engine::log().warning(kNoService);
        return;
    }
    std::vector<platform::ProductDefinition> products;
    products.reserve(std::size(kPacks));
    // The packs are consumables because a player can buy the same one again and again; a
    // non-consumable could be bought only once.
    for (const CoinPack& pack : kPacks) products.push_back({pack.productId, platform::ProductType::Consumable});
    store->initialize(*this, std::move(products));
}

void IAPManager::OnInitialized(platform::Purchasing& controller) {
    // A plain pointer to the service, which this class uses but does not own.
    storeController = &controller;
    engine::log().info(kInitialized);
}

// Both failure callbacks leave storeController null, so BuyProduct goes on refusing and
// InitializePurchasing may be called again.
void IAPManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
    engine::log().error("{}{}", kInitFailed, platform::reasonName(reason));
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) {
    engine::log().error("{}{} | {}", kInitFailed, platform::reasonName(reason), engine::logSafe(message));
}

void IAPManager::RestorePurchases() { engine::log().info(kRestore); }

// Only starts a purchase and grants nothing. The product is looked up first, and one that is
// unknown or not on sale is logged and goes no further.
void IAPManager::BuyProduct(const std::string& productId) {
    if (!IsInitialized()) {
        engine::log().warning(kNotInitialized);
        return;
    }
    const platform::Product* product = storeController->product(productId);
    if (product && product->availableToPurchase) {
        engine::log().info("{}{}", kPurchasing, engine::logSafe(productId));
        storeController->initiatePurchase(productId);
        return;
    }
    engine::log().warning("{}{}", kNotAvailable, engine::logSafe(productId));
}

// Complete tells the service that the purchase is finished, Pending that it must be kept. For
// example, a new purchase of coins_pack_2 on a balance of 1000 saves 6000 together with its
// transaction id and returns Complete; if the same id is handed over again, the record is found
// and the balance stays at 6000.
platform::PurchaseProcessingResult IAPManager::ProcessPurchase(const platform::Product& purchased) {
    const std::string& id = purchased.definition.id;
    engine::log().info("{}{}", kSuccess, engine::logSafe(id));
    const CoinPack* pack = nullptr;
    for (const CoinPack& p : kPacks) {
        if (id != p.productId) continue;
        pack = &p;
        break;
    }
    if (!pack) return platform::PurchaseProcessingResult::Complete;
    // Handed over again after its grant was saved: finished, not granted twice.
    if (CoinGrant::granted(runtime().store(), purchased.transactionId)) {
        engine::log().info(kGrantedBefore, engine::logSafe(purchased.transactionId), engine::logSafe(id));
        return platform::PurchaseProcessingResult::Complete;
    }
    // Both ways end in CoinGrant::commit with the same id, so the record checked above is found
    // whichever one made the grant. The menu adds the visible part: panel, coin text and message.
    IAPMenuManager* menu = IAPMenuManager::instance.get();
    const bool saved = menu ? menu->GrantPurchase(pack->coins, purchased.transactionId)
                            : grantWithoutMenu(pack->coins, purchased.transactionId);
    if (saved) return platform::PurchaseProcessingResult::Complete;
    // Finished only once the coins are on disk; until then the service keeps it and hands it
    // over again at the next start.
    engine::log().error(kNotSaved, pack->coins, engine::logSafe(id));
    // The player is told that no coins were added, although the purchase itself stays open with
    // the service.
    if (menu) menu->OnPurchaseFailed();
    return platform::PurchaseProcessingResult::Pending;
}

bool IAPManager::grantWithoutMenu(int coins, const std::string& transactionId) {
    const std::optional<int> total = CoinGrant::commit(runtime().store(), coins, transactionId);
    if (total) engine::log().info(kGrantedWithoutMenu, coins, *total);
    // Judged by whether there is a value, not by the total, so a saved balance of 0 would still
    // count as success.
    return total.has_value();
}

void IAPManager::OnPurchaseFailed(const platform::Product* product, platform::PurchaseFailureReason reason) {
    // The service may report a failure without a product; the id is then logged as an empty
    // string.
    engine::log().error(kFailed, engine::logSafe(product ? product->definition.id : std::string()),
                        platform::reasonName(reason));
    if (IAPMenuManager* menu = IAPMenuManager::instance.get()) menu->OnPurchaseFailed();
}

}  // namespace Quorvath
