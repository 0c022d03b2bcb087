// The simulated purchase service: answers arrive on later frames, outcomes can be scripted, and
// a paid consumable stays recorded on the device until the game finishes it, so it is handed
// over again after a restart and never twice.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../ServiceClock.hpp"
#include "engine/base/Log.hpp"
#include "platform/purchase/SimulatedPurchasing.hpp"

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
    std::vector<std::string> purchased;     // product ids, in order
    std::vector<std::string> transactions;  // their transaction ids
    std::vector<std::string> failed;        // "product|reason"
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitialized(Purchasing&) override { ++initialized; }
    void OnInitializeFailed(InitializationFailureReason r) override { initFailures.push_back(platform::reasonName(r)); }
    void OnInitializeFailed(InitializationFailureReason r, const std::string& m) override {
        initFailures.push_back(std::string(platform::reasonName(r)) + "|" + m);
    }
    PurchaseProcessingResult ProcessPurchase(const Product& p) override {
        purchased.push_back(p.definition.id);
        transactions.push_back(p.transactionId);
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
    EXPECT_EQ(l.failed,
              (std::vector<std::string>{"coins_pack_2|ExistingPurchasePending", "coins_pack_1|PaymentDeclined",
                                        "coins_pack_3|UserCancelled", "coins_pack_4|ProductUnavailable"}));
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

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A record started afresh (lost, or broken and moved aside) never repeats an id of the old
// one: the game may remember every id it granted.
TEST(SimulatedPurchasing, TransactionIdsNeverRepeatAcrossAFreshRecord) {
    ScratchFolder dir;
    const auto file = dir.path() / SimulatedPurchasing::kFileName;
    std::vector<std::string> ids;
    for (const char* restart : {"kept", "removed", "broken"}) {
        if (std::string(restart) == "removed") std::filesystem::remove(file);
        if (std::string(restart) == "broken") std::ofstream(file) << "{not json";
        RecordingListener l;
        auto store = openStore(file, l);
        for (int i = 0; i < 2; ++i) {
            store->initiatePurchase("coins_pack_1");
            store.clock->run(2);
        }
        ASSERT_EQ(l.transactions.size(), 2u) << restart;
        ids.insert(ids.end(), l.transactions.begin(), l.transactions.end());
    }
    std::set<std::string> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), ids.size());
}

// Counters at the end of the range: the last number is used once, then purchases are
// refused before any payment, with one error line; a counter past the range reads as the end.
TEST(SimulatedPurchasing, ACounterAtTheEndOfItsRangeRefusesPurchasesWithoutWrapping) {
    struct Case {
        const char* next;
        int granted;
    };
    for (Case c : {Case{"9223372036854775806", 1}, Case{"9223372036854775807", 0}, Case{"18446744073709551615", 0}}) {
        ScratchFolder dir;
        const auto file = dir.path() / SimulatedPurchasing::kFileName;
        std::ofstream(file) << R"({"nextTransaction": )" << c.next << R"(, "pending": []})";
        engine::LogCapture log;
        RecordingListener l;
        auto store = openStore(file, l);
        for (int i = 0; i < 2; ++i) {
            store->initiatePurchase("coins_pack_2");
            store.clock->run(2);
        }
        EXPECT_EQ(static_cast<int>(l.purchased.size()), c.granted) << c.next;
        EXPECT_EQ(l.failed.size(), 2u - static_cast<size_t>(c.granted)) << c.next;
        for (const std::string& f : l.failed) EXPECT_EQ(f, "coins_pack_2|PurchasingUnavailable") << c.next;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 2 - c.granted) << c.next;
        EXPECT_TRUE(store->pending().empty()) << c.next;
    }
}

// Two records with one id are two payments: both are handed over, each under an id of its own,
// and finishing one leaves the other.
TEST(SimulatedPurchasing, TwoPendingRecordsWithOneIdAreTwoPurchases) {
    ScratchFolder dir;
    const auto file = dir.path() / SimulatedPurchasing::kFileName;
    std::ofstream(file) << R"({"nextTransaction": 3, "pending": [
        {"transaction": "T2", "product": "coins_pack_1"}, {"transaction": "T2", "product": "coins_pack_4"},
        {"transaction": "T3", "product": "coins_pack_2"}]})";
    engine::LogCapture log;
    {
        RecordingListener l;
        l.answer = PurchaseProcessingResult::Pending;
        auto store = openStore(file, l);
        EXPECT_EQ(l.purchased, (std::vector<std::string>{"coins_pack_1", "coins_pack_4", "coins_pack_2"}));
        ASSERT_EQ(l.transactions.size(), 3u);
        EXPECT_EQ(std::set<std::string>(l.transactions.begin(), l.transactions.end()).size(), 3u);
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
        store->confirmPendingPurchase(l.transactions[0]);
        EXPECT_EQ(store->pending().size(), 2u);
    }
    RecordingListener l;
    auto store = openStore(file, l);
    EXPECT_EQ(l.purchased, (std::vector<std::string>{"coins_pack_4", "coins_pack_2"}));
    EXPECT_TRUE(store->pending().empty());
}

// Something already at "<file>.corrupt" (here a folder) takes the next free name, and the line
// names where the record really went.
TEST(SimulatedPurchasing, ABrokenRecordGoesToTheNextFreeNameWhenTheFirstIsTaken) {
    ScratchFolder dir;
    const auto file = dir.path() / SimulatedPurchasing::kFileName;
    const std::string corrupt = file.string() + SimulatedPurchasing::kCorruptSuffix;
    std::filesystem::create_directories(std::filesystem::path(corrupt) / "inside");
    std::ofstream(file) << "{not json";
    engine::LogCapture log;
    RecordingListener l;
    auto store = openStore(file, l);
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "moved aside as " + corrupt + "-2"));
    EXPECT_EQ(readFile(corrupt + "-2"), "{not json");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(corrupt) / "inside"));
}

// Thousands of purchases left over are handed over in one pass and leave the record in one write.
TEST(SimulatedPurchasing, ThousandsOfLeftOverPurchasesAreDeliveredOnceEach) {
    ScratchFolder dir;
    const auto file = dir.path() / SimulatedPurchasing::kFileName;
    {
        std::ofstream out(file);
        out << R"({"nextTransaction": 4001, "pending": [)";
        for (int i = 1; i <= 4000; ++i)
            out << (i > 1 ? "," : "") << R"({"transaction": "T)" << i << R"(", "product": "coins_pack_1"})";
        out << "]}";
    }
    RecordingListener l;
    auto store = openStore(file, l);
    EXPECT_EQ(l.purchased.size(), 4000u);
    EXPECT_EQ(std::set<std::string>(l.transactions.begin(), l.transactions.end()).size(), 4000u);
    EXPECT_TRUE(store->pending().empty());
    EXPECT_EQ(store->completedCount(), 4000);
    RecordingListener next;
    auto again = openStore(file, next);
    EXPECT_TRUE(next.purchased.empty());
}

}  // namespace
