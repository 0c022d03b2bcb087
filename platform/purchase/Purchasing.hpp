#pragma once
// The in-app purchase service: initialise with a listener and the product list, look products
// up, start a purchase; results arrive later, on the main thread, through the listener. A
// consumable stays pending until the listener answers Complete (or the game confirms it), and
// a pending purchase is delivered again at the next initialisation, so it is granted once even
// when the game stops between the store's success and the grant. Installed as a runtime
// service under this interface: runtime.service<platform::Purchasing>().
#include <string>
#include <vector>

#include "engine/core/RuntimeService.hpp"

namespace platform {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    std::string transactionId;  // set on a purchase being delivered
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* reasonName(InitializationFailureReason reason);
const char* reasonName(PurchaseFailureReason reason);

class Purchasing;

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(Purchasing& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
    // `product` is null when the id names no product of the store.
    virtual void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) = 0;
};

class Purchasing : public engine::RuntimeService {
public:
    ~Purchasing() override = default;

    // `listener` must stay alive until it is removed again.
    virtual void initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
    // No callback reaches `listener` afterwards; another listener is left alone.
    virtual void removeListener(StoreListener& listener) = 0;
    virtual bool initialized() const = 0;
    // Null when the store lists no such product.
    virtual const Product* product(const std::string& id) const = 0;
    virtual void initiatePurchase(const std::string& productId) = 0;
    // Finishes a purchase the listener left pending.
    virtual void confirmPendingPurchase(const std::string& transactionId) = 0;
};

}  // namespace platform
