// Buying a car changes the balance and the car's ownership key together or not at all: a
// kill at any write of the store, or a store that can't write, never takes the coins alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../engine/store/ChildProcess.hpp"
#include "GarageScene.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/shell/ProcessState.hpp"
#include "support/KillPoints.hpp"

using namespace menu_tests;
using Quorvath::Gen;
using test_support::KillPoints;
using testing_support::TestWorld;

namespace {

namespace fs = std::filesystem;

struct CarBuy : ::testing::Test {
    void SetUp() override {
        Quorvath::process_state::reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto store = engine::SqliteStore::open(file);
        store->setInt("Money", 3000);
    }
    void TearDown() override {
        Quorvath::process_state::reset();
        fs::remove_all(dir);
    }
    // Enters the garage on the data folder and buys the truck (price 1000); the child's result.
    int buyTruck() {
        TestWorld w(1, 1.0f / 60.0f, engine::SqliteStore::open(file));
        w.loadJson(garageScene(), "Main Menu");
        garage(w).CarItemButtonCicked("PickupTruck_0");
        garage(w).BuyCarButtonClicked();
        return w.rt().store().getInt("Money") == 2000 && w.rt().store().getInt("PickupTruck_0") == 1 ? 0 : 7;
    }

    const fs::path dir = fs::temp_directory_path() / ("quorvath-car-buy-" + std::to_string(::getpid()));
    const fs::path file = dir / "store.sqlite";
};

}  // namespace

TEST_F(CarBuy, AKillAtEachStoreWriteLeavesBothOrNeither) {
    const auto run = KillPoints::everyPoint(
        400, [this] { SetUp(); }, [this] { return buyTruck(); },
        [this](long point, bool) {
            auto store = engine::SqliteStore::open(file);
            const bool owned = store->getInt("PickupTruck_0") == 1;
            EXPECT_EQ(store->getInt("Money"), owned ? 2000 : 3000) << "write " << point;
            return !HasFailure();
        });
    EXPECT_TRUE(run.finished) << run.what;
    EXPECT_GT(run.kills, 10);
}

// A store that can't be written refuses the purchase whole: the coins stay, the car stays
// locked and its price still shows, with one line saying so.
TEST_F(CarBuy, AStoreThatCantWriteKeepsTheCoinsAndTheCarLocked) {
    fs::permissions(file, fs::perms(0444));
    fs::permissions(dir, fs::perms(0777));
    const int result = engine::testing::runUnprivileged([this] {
        TestWorld w(1, 1.0f / 60.0f, engine::SqliteStore::open(file));
        w.loadJson(garageScene(), "Main Menu");
        garage(w).CarItemButtonCicked("PickupTruck_0");
        garage(w).BuyCarButtonClicked();
        if (w.rt().store().getInt("Money") != 3000 || w.rt().store().getInt("PickupTruck_0") != 0) return 10;
        if (garage(w).cars[1].opened || !w.get("Canvas/Price Group").activeSelf()) return 11;
        if (!w.log().contains(engine::LogLevel::Error, "Buying PickupTruck_0 could not be saved")) return 12;
        if (Gen::carName == "PickupTruck_0") return 13;
        return 0;
    });
    EXPECT_EQ(result, 0);
}
