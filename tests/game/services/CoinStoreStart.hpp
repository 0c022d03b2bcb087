#pragma once
// One start of the game for the coin store's tests on a real data folder: the store file, the
// purchase record, the coin store with (or without) the menu's panel and popup, initialised.
#include <filesystem>
#include <memory>
#include <string>

#include "../../platform/ServiceClock.hpp"
#include "ServicesScene.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/services/IAPManager.hpp"
#include "game/services/IAPMenuManager.hpp"
#include "platform/purchase/SimulatedPurchasing.hpp"

namespace services_test {

namespace fs = std::filesystem;
using platform::SimulatedPurchasing;
using Quorvath::IAPManager;
using Quorvath::IAPMenuManager;

inline void resetCoinStoreStatics() {
    services_test::resetServiceStatics();
    IAPManager::instance.reset();
    IAPMenuManager::instance.reset();
}

// One start of the game on a data folder: the store file, the purchase record, the coin store
// with (or without) the menu's panel and popup, initialised.
struct Start {
    explicit Start(const fs::path& data, bool menu = true)
        : w(1, 1.0f / 60.0f, engine::SqliteStore::open(data / "store.sqlite")) {
        resetCoinStoreStatics();
        w.rt().addService<platform::Purchasing>(
            std::make_unique<SimulatedPurchasing>(data / SimulatedPurchasing::kFileName));
        w.loadJson(R"({"objects": [{"name": "Panel"}]})", "Main Menu");
        store = &w.rt().createObject("Coin Store").addComponent<IAPManager>();
        if (menu) {
            auto& panel = w.rt().createObject("Store").addComponent<IAPMenuManager>();
            panel.menuObj = w.find("Panel");
            popup = &w.rt().createObject("Popup").addComponent<RecordingPopup>();
            Quorvath::IapMessageManager::instance = popup;
        }
        initialised = stepUntil(
            w, [this] { return store->IsInitialized(); }, 2);
        w.step(2);  // purchases left over are handed over on the frame after
    }
    ~Start() { resetCoinStoreStatics(); }

    SimulatedPurchasing& sim() { return dynamic_cast<SimulatedPurchasing&>(*w.rt().service<platform::Purchasing>()); }
    int money() { return w.rt().store().getInt("Money", 0); }
    void buy(const std::string& productId) {
        store->BuyProduct(productId);
        stepUntil(
            w, [this] { return sim().purchaseInFlight().empty(); }, 3);
        w.step(2);
    }

    testing_support::TestWorld w;
    IAPManager* store = nullptr;
    RecordingPopup* popup = nullptr;
    bool initialised = false;
};

struct ScratchData {
    platform_test::ScratchFolder folder;
    fs::path path() const { return folder.path(); }
};

}  // namespace services_test
