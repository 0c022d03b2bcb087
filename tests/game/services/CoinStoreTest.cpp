// The coin store: the process-wide store manager on the simulated purchase service and the
// main menu's store panel. Each pack adds its coins once; failures add nothing; a paid pack is
// never lost, also without a menu or across a stop before the grant.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../platform/ServiceClock.hpp"
#include "../race/SaveCountingStore.hpp"
#include "ServicesScene.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/services/IAPManager.hpp"
#include "game/services/IAPMenuManager.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"
#include "platform/purchase/SimulatedPurchasing.hpp"

namespace {

using platform::SimulatedPurchasing;
using Quorvath::IAPManager;
using Quorvath::IAPMenuManager;
using services_test::RecordingPopup;
using services_test::stepUntil;

// Holds one world per test and clears the process-wide instances before and after it, so a manager
// registered by one test is not taken for the living one in the next. TearDown runs before the
// members are destroyed, so the references are dropped while the world still exists.
struct CoinStoreTest : ::testing::Test {
    testing_support::TestWorld w;

    void SetUp() override { resetStatics(); }
    void TearDown() override { resetStatics(); }
    // Static, so the plain tests further down, which build their own worlds, can call it without a
    // fixture object.
    static void resetStatics() {
        services_test::resetServiceStatics();
        IAPManager::instance.reset();
        IAPMenuManager::instance.reset();
    }

    // The cast to a reference throws std::bad_cast when the world runs another purchase service,
    // so a wrong set-up ends the test instead of giving false results.
    SimulatedPurchasing& sim() { return dynamic_cast<SimulatedPurchasing&>(*w.rt().service<platform::Purchasing>()); }
    int money() { return w.rt().store().getInt("Money", 0); }

    // The store manager, initialised; with the menu's store panel and popup unless `menu` is false.
    IAPManager& open(bool menu = true) {
        w.loadJson(R"({"objects": [{"name": "Panel"}]})", "Main Menu");
        IAPManager& store = w.rt().createObject("Coin Store").addComponent<IAPManager>();
        // The panel and popup are made before the first step of the wait below, so the menu is
        // there when the store finishes its initialisation. With `menu` false the menu's instance
        // stays empty and popup_ stays null.
        if (menu) {
            auto& panel = w.rt().createObject("Store").addComponent<IAPMenuManager>();
            panel.menuObj = w.find("Panel");
            popup_ = &w.rt().createObject("Popup").addComponent<RecordingPopup>();
            Quorvath::IapMessageManager::instance = popup_;
        }
        EXPECT_TRUE(stepUntil(
            w, [&] { return store.IsInitialized(); }, 2));
        return store;
    }
    // Buys through the menu's button and waits for the store's answer.
    void buy(const std::string& productId) {
        // Dereferences the menu's instance, so open() must have run with its menu; tests without
        // one call BuyProduct() on the store.
        IAPMenuManager::instance->IAPButtonClicked(productId);
        // The purchase in flight is cleared for a failed or cancelled purchase as well as for a
        // paid one, so the wait ends on each outcome used here.
        EXPECT_TRUE(stepUntil(
            w, [&] { return sim().purchaseInFlight().empty(); }, 3));
        // A purchase can have left the in-flight state and still be pending without its coins;
        // these frames let the manager hear of it before the caller checks the balance.
        w.step(2);
    }
    // Valid only after open() with the menu, which is what sets popup_.
    RecordingPopup& popup() { return *popup_; }
    RecordingPopup* popup_ = nullptr;
};

struct PackCase {
    const char* productId;
    int coins;
};
// Runs the same test body once for each PackCase, each time with a fresh fixture and so a fresh
// balance.
struct EachPack : CoinStoreTest, ::testing::WithParamInterface<PackCase> {};

TEST_P(EachPack, AddsItsCoinsOnceHidesThePanelAndShowsSuccess) {
    // A balance other than zero tells adding from overwriting: the first pack must give 1500 +
    // 2000 = 3500, not 2000.
    w.rt().store().setInt("Money", 1500);
    open();
    buy(GetParam().productId);
    // Time beyond the answer, so that a second grant of the same purchase would show in the
    // balance and as a second popup entry.
    w.run(3);
    EXPECT_EQ(money(), 1500 + GetParam().coins);
    EXPECT_FALSE(w.get("Panel").activeSelf());
    EXPECT_EQ(popup().shown, std::vector<bool>{true});
    EXPECT_TRUE(sim().pending().empty()) << "finished after the grant";
    EXPECT_TRUE(w.log().contains(std::string("[IAP] Purchase success: ") + GetParam().productId));
    EXPECT_TRUE(w.log().contains("Purchase successful! Added " + std::to_string(GetParam().coins) +
                                 " coins. Total: " + std::to_string(1500 + GetParam().coins)));
}

INSTANTIATE_TEST_SUITE_P(CoinStore, EachPack,
                         ::testing::Values(PackCase{"coins_pack_1", 2000}, PackCase{"coins_pack_2", 5000},
                                           PackCase{"coins_pack_3", 20000}, PackCase{"coins_pack_4", 100000}));

// Both ways of not paying must end alike: 300 coins before and after, one failure popup each, and
// a panel that stays open for another try.
TEST_F(CoinStoreTest, AFailedOrCancelledPurchaseAddsNothingAndShowsFailure) {
    w.rt().store().setInt("Money", 300);
    open();
    sim().setNextOutcome(SimulatedPurchasing::Outcome::Fail);
    buy("coins_pack_1");
    // The outcome is chosen again because it applies to the next purchase, and this one has to end
    // differently from the first.
    sim().setNextOutcome(SimulatedPurchasing::Outcome::Cancel);
    buy("coins_pack_2");
    EXPECT_EQ(money(), 300);
    EXPECT_EQ(popup().shown, (std::vector<bool>{false, false}));
    EXPECT_TRUE(w.get("Panel").activeSelf());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "[IAP] Purchase failed: coins_pack_1 | PaymentDeclined"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "[IAP] Purchase failed: coins_pack_2 | UserCancelled"));
    EXPECT_TRUE(w.log().contains("Purchase failed. No coins added."));
}

TEST_F(CoinStoreTest, RefusedBeforeInitialisationOrForAProductNotOffered) {
    w.loadJson(R"({"objects": []})", "Main Menu");
    IAPManager& store = w.rt().createObject("Coin Store").addComponent<IAPManager>();
    // Called with no step since the manager was created, so initialisation can't have finished
    // yet.
    store.BuyProduct("coins_pack_1");
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "[IAP] Not initialized yet"));
    ASSERT_TRUE(stepUntil(
        w, [&] { return store.IsInitialized(); }, 2));
    // Covers two ways to be unavailable: pack 2 is known but withdrawn from sale, while pack 9 is
    // not one of the packs. Both must give the same warning.
    sim().setOffered("coins_pack_2", false);
    store.BuyProduct("coins_pack_2");
    store.BuyProduct("coins_pack_9");
    // Gives a purchase that was started in spite of the refusal time to be paid and granted, so
    // the checks on balance and pending purchases mean something.
    w.run(3);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "[IAP] Product not available: coins_pack_2"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "[IAP] Product not available: coins_pack_9"));
    EXPECT_EQ(money(), 0);
    EXPECT_TRUE(sim().pending().empty());
}

TEST_F(CoinStoreTest, AProductIdFromOutsideCannotForgeOrTurnALogLine) {
    w.loadJson(R"({"objects": []})", "Main Menu");
    IAPManager& store = w.rt().createObject("Coin Store").addComponent<IAPManager>();
    ASSERT_TRUE(stepUntil(
        w, [&] { return store.IsInitialized(); }, 2));
    // Drops the lines of the start, so the loop below judges what BuyProduct() wrote.
    w.log().clear();
    // The id carries a line feed, an escape character and the three UTF-8 bytes of the
    // right-to-left override U+202E. The log must drop these but keep the printable rest, so "[2J"
    // remains as harmless text.
    store.BuyProduct("coins\n[error] forged\x1b[2J\xE2\x80\xAE_pack");
    EXPECT_TRUE(
        w.log().contains(engine::LogLevel::Warning, "[IAP] Product not available: coins[error] forged[2J_pack"));
    for (const auto& line : w.log().lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("\xE2\x80\xAE"), std::string::npos) << line.text;
    }
}

TEST_F(CoinStoreTest, AnUnknownProductIsCompletedAndChangesNothing) {
    IAPManager& store = open();
    // Handed straight to the listener, as the id has no coins assigned. It must still be answered
    // with Complete, since a purchase left pending is handed over again at a later start.
    platform::Product odd;
    odd.definition.id = "coins_pack_5";
    EXPECT_EQ(store.ProcessPurchase(odd), platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(money(), 0);
    EXPECT_TRUE(popup().shown.empty());
}

// A pack paid for while no coin-store menu is loaded (a race scene) still reaches the balance.
TEST_F(CoinStoreTest, WithoutAMenuThePaidCoinsStillReachTheBalance) {
    w.rt().store().setInt("Money", 10);
    IAPManager& store = open(false);
    store.BuyProduct("coins_pack_1");
    w.run(3);
    EXPECT_EQ(money(), 2010);
    EXPECT_TRUE(sim().pending().empty());
    EXPECT_TRUE(w.log().contains("[IAP] No coin store open: added 2000 coins to the balance. Total: 2010"));
}

TEST_F(CoinStoreTest, ADuplicateManagerDestroysItselfAndLeavesTheLivingListener) {
    IAPManager& store = open();
    engine::SceneObject& again = w.rt().createObject("Coin Store");
    // The Ref turns false once its object is destroyed, which a plain reference could not tell.
    engine::Ref<engine::SceneObject> duplicate = &again;
    again.addComponent<IAPManager>();
    w.step(2);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(IAPManager::instance.get(), &store);
    // Buying after the duplicate is gone shows that its destruction did not take the first
    // manager's listener away with it.
    buy("coins_pack_1");
    EXPECT_EQ(money(), 2000) << "the living manager still hears the store";
}

TEST_F(CoinStoreTest, TheWatchAdButtonLogsItsEventAndGrantsNothingWithoutAnAd) {
    open();
    IAPMenuManager::instance->RwarddedAdButtonClicked(200);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "[ADS] No ad service"));
    auto* analytics = dynamic_cast<platform::SimulatedAnalytics*>(w.rt().service<platform::Analytics>());
    ASSERT_NE(analytics, nullptr);
    // Stops here on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(analytics->events().empty());
    EXPECT_EQ(analytics->events().back(), (platform::AnalyticsEvent{"reward_ad_clicked", {{"source", "main_menu"}}}));

    // An ad service whose rewarded ad is not loaded yet: the request only logs.
    w.rt().createObject("Ad Service").addComponent<Quorvath::AdsManager>();
    IAPMenuManager::instance->RwarddedAdButtonClicked(200);
    w.run(8);
    EXPECT_TRUE(w.log().contains("[ADS] Rewarded not ready. Reloading\u2026"));
    EXPECT_EQ(money(), 0);
    EXPECT_TRUE(popup().shown.empty());
}

// The store forgets a purchase as soon as it is finished; the menu's grant must be on disk by
// then, so a stop right after the purchase keeps the coins.
TEST(CoinStoreSaved, TheMenuGrantIsSavedBeforeThePurchaseIsFinished) {
    // No fixture here, as the world needs a store that tracks unsaved keys; the statics are
    // therefore cleared by hand.
    CoinStoreTest::resetStatics();
    testing_support::TestWorld w{1, 1.0f / 60.0f, std::make_unique<game_test::SaveCountingStore>()};
    w.loadJson(R"({"objects": [{"name": "Panel"}]})", "Main Menu");
    IAPManager& store = w.rt().createObject("Coin Store").addComponent<IAPManager>();
    auto& menu = w.rt().createObject("Store").addComponent<IAPMenuManager>();
    menu.menuObj = w.find("Panel");
    ASSERT_TRUE(stepUntil(
        w, [&] { return store.IsInitialized(); }, 2));
    auto& sim = dynamic_cast<SimulatedPurchasing&>(*w.rt().service<platform::Purchasing>());
    menu.IAPButtonClicked("coins_pack_1");
    // An empty in-flight slot alone could mean paid but not yet granted; an empty pending list too
    // means finished. No step follows, so a save made later can't hide coins that were unsaved at
    // that moment.
    ASSERT_TRUE(stepUntil(
        w, [&] { return sim.purchaseInFlight().empty() && sim.pending().empty(); }, 3));
    EXPECT_EQ(w.rt().store().getInt("Money", 0), 2000);
    EXPECT_FALSE(game_test::countingStore(w.rt().store()).unsaved("Money")) << "finished while the coins were unsaved";
    CoinStoreTest::resetStatics();
}

// The game stops after the store took the payment and before the grant: the next start grants
// the pack once, and the one after it grants nothing.
TEST(CoinStoreRestart, APaymentLeftUngrantedIsGrantedAtTheNextStartOnce) {
    // Outlives the three worlds, so the purchase record in it is what passes from one start to the
    // next.
    platform_test::ScratchFolder dir;
    const auto file = dir.path() / SimulatedPurchasing::kFileName;
    auto start = [&](testing_support::TestWorld& w) -> IAPManager& {
        CoinStoreTest::resetStatics();
        // Added before the manager exists, so the manager finds the service that reads the record
        // file.
        w.rt().addService<platform::Purchasing>(std::make_unique<SimulatedPurchasing>(file));
        w.loadJson(R"({"objects": []})", "Main Menu");
        return w.rt().createObject("Coin Store").addComponent<IAPManager>();
    };
    {
        testing_support::TestWorld w;
        IAPManager& store = start(w);
        ASSERT_TRUE(stepUntil(
            w, [&] { return store.IsInitialized(); }, 2));
        store.BuyProduct("coins_pack_2");
        auto& sim = dynamic_cast<SimulatedPurchasing&>(*w.rt().service<platform::Purchasing>());
        // Stops as soon as the payment is recorded, before the frame that grants it; leaving the
        // block then destroys the world like a stop of the game.
        ASSERT_TRUE(stepUntil(
            w, [&] { return !sim.pending().empty(); }, 3));
        EXPECT_EQ(w.rt().store().getInt("Money", 0), 0) << "stopped before the grant";
    }
    {
        testing_support::TestWorld w;
        start(w);
        w.run(2);
        EXPECT_EQ(w.rt().store().getInt("Money", 0), 5000);
    }
    testing_support::TestWorld w;
    start(w);
    w.run(2);
    // Each world has its own balance, so 0 rather than 5000 means that the second start removed
    // the purchase from the record.
    EXPECT_EQ(w.rt().store().getInt("Money", 0), 0) << "granted once only";
    CoinStoreTest::resetStatics();
}

}  // namespace
