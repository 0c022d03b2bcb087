// The simulated purchase service: answers arrive on later frames, outcomes can be scripted, and
// a paid consumable stays recorded on the device until the game finishes it, so it is handed
// over again after a restart and never twice.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "platform/purchase/SimulatedPurchasing.hpp"
#include "../ServiceClock.hpp"

namespace {

using platform::InitializationFailureReason;
using platform::Product;
using platform::PurchaseFailureReason;
using platform::PurchaseProcessingResult;
using platform::Purchasing;
using platform::SimulatedPurchasing;
using platform_test::ScratchFolder;
using platform_test::ServiceClock;

// Records what the store tells it; answers each purchase with `answer`.
struct RecordingListener : platform::StoreListener {
    int initialized = 0;
    std::vector<std::string> initFailures;
    std::vector<std::string> purchased;  // product ids, in order
    std::vector<std::string> failed;     // "product|reason"
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitialized(Purchasing&) override { ++initialized; }
    void OnInitializeFailed(InitializationFailureReason r) override { initFailures.push_back(platform::reasonName(r)); }
    void OnInitializeFailed(InitializationFailureReason r, const std::string& m) override {
        initFailures.push_back(std::string(platform::reasonName(r)) + "|" + m);
    }
    PurchaseProcessingResult ProcessPurchase(const Product& p) override {
        purchased.push_back(p.definition.id);
        return answer;
    }
    void OnPurchaseFailed(const Product* p, PurchaseFailureReason r) override {
        failed.push_back((p ? p->definition.id : std::string("?")) + "|" + platform::reasonName(r));
    }
};

std::vector<platform::ProductDefinition> packs() {
    return {{"coins_pack_1"}, {"coins_pack_2"}, {"coins_pack_3"}, {"coins_pack_4"}};
}

// A store on `file` with `listener`, initialised, and the clock that drives it.
struct OpenStore {
    std::unique_ptr<SimulatedPurchasing> store;
    std::unique_ptr<ServiceClock> clock;
    SimulatedPurchasing* operator->() { return store.get(); }
};

OpenStore openStore(const std::filesystem::path& file, RecordingListener& listener) {
    OpenStore s{std::make_unique<SimulatedPurchasing>(file), nullptr};
    s.clock = std::make_unique<ServiceClock>(*s.store);
    s->initialize(listener, packs());
    s.clock->run(1);
    return s;
}

TEST(SimulatedPurchasing, InitialisationAndPurchasesAnswerOnLaterFrames) {
    SimulatedPurchasing store;
    ServiceClock clock(store);
    RecordingListener l;
    store.initialize(l, packs());
    EXPECT_EQ(l.initialized, 0) << "never inside the call";
    clock.run(1);
    ASSERT_EQ(l.initialized, 1);
    ASSERT_NE(store.product("coins_pack_2"), nullptr);
    EXPECT_TRUE(store.product("coins_pack_2")->availableToPurchase);
    EXPECT_EQ(store.product("coins_pack_9"), nullptr);

    store.initiatePurchase("coins_pack_2");
    EXPECT_EQ(store.purchaseInFlight(), "coins_pack_2");
    clock.run(1);
    EXPECT_TRUE(l.purchased.empty()) << "the payment sheet takes its time";
    clock.run(1);
    EXPECT_EQ(l.purchased, std::vector<std::string>{"coins_pack_2"});
    EXPECT_TRUE(store.pending().empty());
    EXPECT_EQ(store.completedCount(), 1);
}

TEST(SimulatedPurchasing, ScriptedFailuresAndRefusalsReachTheFailureCallback) {
    SimulatedPurchasing store;
    ServiceClock clock(store);
    RecordingListener l;
    store.initiatePurchase("coins_pack_1");  // before initialisation: no listener yet to tell
    clock.frame();
    store.initialize(l, packs());
    clock.run(1);
    store.setNextOutcome(SimulatedPurchasing::Outcome::Fail);
    store.initiatePurchase("coins_pack_1");
    store.initiatePurchase("coins_pack_2");  // while the first is in flight
    clock.run(2);
    store.setNextOutcome(SimulatedPurchasing::Outcome::Cancel);
    store.initiatePurchase("coins_pack_3");
    clock.run(2);
    store.setOffered("coins_pack_4", false);
    store.initiatePurchase("coins_pack_4");
    clock.run(2);
    store.initiatePurchase("coins_pack_1");  // the script lasted one purchase each
    clock.run(2);
    EXPECT_EQ(l.failed, (std::vector<std::string>{"coins_pack_2|ExistingPurchasePending",
                                                  "coins_pack_1|PaymentDeclined", "coins_pack_3|UserCancelled",
                                                  "coins_pack_4|ProductUnavailable"}));
    EXPECT_EQ(l.purchased, std::vector<std::string>{"coins_pack_1"});
}

TEST(SimulatedPurchasing, AFailedInitialisationIsReportedWithItsReason) {
    SimulatedPurchasing store;
    RecordingListener l;
    store.failNextInit(InitializationFailureReason::AppNotKnown, "unknown bundle");
    store.initialize(l, packs());
    ServiceClock(store).run(1);
    EXPECT_EQ(l.initFailures, std::vector<std::string>{"AppNotKnown|unknown bundle"});
    EXPECT_FALSE(store.initialized());
}

// The game stops after the store took the payment and before the grant: the next start hands
// the purchase over once, and once it is finished, never again.
TEST(SimulatedPurchasing, APaidPurchaseLeftUnfinishedIsDeliveredAtTheNextStartOnce) {
    ScratchFolder dir;
    const auto file = dir.path() / SimulatedPurchasing::kFileName;
    {
        RecordingListener l;
        auto store = openStore(file, l);
        store->initiatePurchase("coins_pack_3");
        while (store->pending().empty()) store.clock->frame();
        EXPECT_TRUE(l.purchased.empty()) << "stopped before the game heard of it";
    }
    {
        RecordingListener l;
        l.answer = PurchaseProcessingResult::Pending;  // this run does not finish it either
        auto store = openStore(file, l);
        EXPECT_EQ(l.purchased, std::vector<std::string>{"coins_pack_3"});
    }
    {
        RecordingListener l;
        auto store = openStore(file, l);
        EXPECT_EQ(l.purchased, std::vector<std::string>{"coins_pack_3"});
        EXPECT_TRUE(store->pending().empty());
    }
    RecordingListener l;
    auto store = openStore(file, l);
    EXPECT_TRUE(l.purchased.empty()) << "finished: never handed over again";
}

TEST(SimulatedPurchasing, AConfirmedPendingPurchaseIsNotDeliveredAgain) {
    ScratchFolder dir;
    const auto file = dir.path() / SimulatedPurchasing::kFileName;
    RecordingListener l;
    l.answer = PurchaseProcessingResult::Pending;
    auto store = openStore(file, l);
    store->initiatePurchase("coins_pack_1");
    store.clock->run(2);
    ASSERT_EQ(store->pending().size(), 1u);
    store->confirmPendingPurchase(store->pending().front().transactionId);
    RecordingListener next;
    auto again = openStore(file, next);
    EXPECT_TRUE(next.purchased.empty());
}

TEST(SimulatedPurchasing, ABrokenRecordIsMovedAsideWithAnErrorLine) {
    ScratchFolder dir;
    const auto file = dir.path() / SimulatedPurchasing::kFileName;
    for (const char* text : {"{not json", R"({"pending": [{"product": 3}]})", "[1, 2]"}) {
        std::filesystem::remove(std::filesystem::path(file.string() + SimulatedPurchasing::kCorruptSuffix));
        std::ofstream(file) << text;
        engine::LogCapture log;
        RecordingListener l;
        auto store = openStore(file, l);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Store]")) << text;
        EXPECT_TRUE(store->pending().empty());
        EXPECT_TRUE(std::filesystem::exists(file.string() + SimulatedPurchasing::kCorruptSuffix)) << text;
        EXPECT_EQ(l.initialized, 1);
    }
}

TEST(SimulatedPurchasing, ARemovedListenerHearsNothingAndAnotherIsLeftAlone) {
    SimulatedPurchasing store;
    ServiceClock clock(store);
    RecordingListener first, second;
    store.initialize(first, packs());
    clock.run(1);
    store.removeListener(second);  // not the one listening: no effect
    store.initiatePurchase("coins_pack_1");
    clock.run(2);
    EXPECT_EQ(first.purchased.size(), 1u);
    store.removeListener(first);
    store.initiatePurchase("coins_pack_1");
    clock.run(2);
    EXPECT_EQ(first.purchased.size(), 1u);
    EXPECT_EQ(store.pending().size(), 1u) << "kept for a listener to come";
}

}  // namespace
