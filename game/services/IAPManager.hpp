#pragma once
// The process-wide coin store: owns the connection to the in-app purchase service, registers
// the four coin packs and listens for purchase results. A paid pack is granted through the
// main menu's store when one is loaded, else straight onto the balance, saved on disk with the
// purchase's transaction id, and only then is the purchase finished: a purchase whose id is on
// record is finished without a second grant, and one whose grant can't be saved stays pending. Placed on a boot-scene
// object.
#include <array>
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "platform/purchase/Purchasing.hpp"

namespace Quorvath {

class IAPManager : public engine::Behaviour, public platform::StoreListener {
public:
    struct CoinPack {
        const char* productId;
        int coins;
    };
    static constexpr const char* COINS_PACK_1 = "coins_pack_1";
    static constexpr const char* COINS_PACK_2 = "coins_pack_2";
    static constexpr const char* COINS_PACK_3 = "coins_pack_3";
    static constexpr const char* COINS_PACK_4 = "coins_pack_4";
    // Registered and matched in this order.
    static constexpr std::array<CoinPack, 4> kPacks{{
        {COINS_PACK_1, 2000},
        {COINS_PACK_2, 5000},
        {COINS_PACK_3, 20000},
        {COINS_PACK_4, 100000},
    }};

    // The living store manager; set by the first one created.
    static inline engine::Ref<IAPManager> instance;

    // The purchase service once it reported itself ready; null until then.
    platform::Purchasing* storeController = nullptr;

    static void reflect(engine::TypeBuilder<IAPManager>& t);

    void created() override;
    void start() override;
    void destroyed() override;

    void BuyProduct(const std::string& productId);
    void RestorePurchases();
    void InitializePurchasing();
    bool IsInitialized() const { return storeController != nullptr; }

    void OnInitialized(platform::Purchasing& controller) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& purchased) override;
    void OnPurchaseFailed(const platform::Product* product, platform::PurchaseFailureReason reason) override;

private:
    // Coins of a paid pack when no coin-store menu is there to take them; false when unsaved.
    bool grantWithoutMenu(int coins, const std::string& transactionId);
};

}  // namespace Quorvath
