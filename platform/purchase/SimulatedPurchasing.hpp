#pragma once
// Stand-in for the in-app purchase SDK. It behaves like the store: initialisation and purchases
// answer later, on the main thread (timed on the frame's real time); a successful purchase is
// recorded as pending in a small file of the device's data folder before the game hears of it,
// and leaves that record only when the game answers Complete or confirms it. Records left at a
// stop are delivered again after the next initialisation. Transaction ids never repeat on a
// device, as a real store's don't: the game may remember them to grant each purchase once.
// Every product the game asks for is offered unless scripted otherwise. Tests and scenario
// runs script the next initialisation and the next purchase's outcome.
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/JsonFwd.hpp"
#include "platform/MainThreadQueue.hpp"
#include "platform/purchase/Purchasing.hpp"

namespace platform {

// Real seconds each answer of the simulated store takes.
struct PurchaseTimings {
    double init = 0.3;
    double purchase = 1.5;  // the store's own payment sheet
};

class SimulatedPurchasing : public Purchasing {
public:
    static constexpr const char* kFileName = "purchases.json";
    static constexpr const char* kCorruptSuffix = ".corrupt";

    enum class Outcome { Succeed, Fail, Cancel };
    struct PendingPurchase {
        std::string transactionId;
        std::string productId;
        friend bool operator==(const PendingPurchase&, const PendingPurchase&) = default;
    };

    // `file` empty: pending purchases are kept in memory only.
    explicit SimulatedPurchasing(std::filesystem::path file = {}, PurchaseTimings timings = {});

    void initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
    void removeListener(StoreListener& listener) override;
    bool initialized() const override { return initialized_; }
    const Product* product(const std::string& id) const override;
    void initiatePurchase(const std::string& productId) override;
    void confirmPendingPurchase(const std::string& transactionId) override;
    void beginFrame(const engine::Time& time) override;

    // Script: the next purchase's outcome (then back to success), the next initialisation's
    // failure, products the store does not offer.
    void setNextOutcome(Outcome outcome) { nextOutcome_ = outcome; }
    void failNextInit(InitializationFailureReason reason, std::string message = {});
    void setOffered(const std::string& productId, bool offered);

    const std::vector<PendingPurchase>& pending() const { return pending_; }
    // The product of the purchase the store is working on; empty when none.
    const std::string& purchaseInFlight() const { return inFlight_; }
    int completedCount() const { return completed_; }
    static const char* outcomeName(Outcome outcome);

private:
    static constexpr long long kLastTransaction = std::numeric_limits<long long>::max();

    void answerInit(const std::vector<ProductDefinition>& products);
    void deliverLeftOver();
    PurchaseProcessingResult handOver(const PendingPurchase& purchase);
    std::string newTransactionId();
    void finishPurchase(const std::string& productId, Outcome outcome);
    void deliver(const PendingPurchase& purchase);
    void fail(const std::string& productId, PurchaseFailureReason reason);
    void forget(const std::string& transactionId);
    void loadFile();
    void readCounter(const engine::Json& data);
    void renumber(const std::vector<size_t>& repeated);
    void moveAside(const std::string& error);
    static std::string freshSeries();
    void saveFile();

    std::filesystem::path file_;
    PurchaseTimings timings_;
    MainThreadQueue queue_;
    StoreListener* listener_ = nullptr;
    std::vector<Product> products_;
    std::set<std::string> notOffered_;
    bool initialized_ = false;
    bool initPending_ = false;
    struct InitFailure {
        InitializationFailureReason reason;
        std::string message;
    };
    std::optional<InitFailure> initFailure_;
    Outcome nextOutcome_ = Outcome::Succeed;
    std::string inFlight_;
    std::vector<PendingPurchase> pending_;  // oldest first
    std::set<std::string> pendingIds_;      // their transaction ids, for lookups in one step
    long long nextTransaction_ = 1;
    std::string series_;  // appended to every id; empty in a record from before series
    int completed_ = 0;
};

}  // namespace platform
