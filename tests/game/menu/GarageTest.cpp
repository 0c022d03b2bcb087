// The garage: menu entry, showing and buying cars, the car list's close button, characters,
// stat bars, prices and the missions button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>

#include "GarageScene.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/menu/CarItemButtonManager.hpp"
#include "game/menu/Rot.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/shell/ProcessState.hpp"

using namespace menu_tests;
using Quorvath::Gen;
using Quorvath::MainMenuManager;
using testing_support::TestWorld;

namespace {

// Holds no world of its own: a test builds its TestWorld itself, because some must fill the store
// before the scene loads and others need several worlds in turn.
struct Garage : ::testing::Test {
    engine::KeyValueStore& store(TestWorld& w) { return w.rt().store(); }
};

}  // namespace

TEST_F(Garage, FreshStoreSelectsTheDefaultCarAndCharacter) {
    TestWorld w;
    // The flag and the slowed time scale are dirtied before the load, so the checks below show
    // that entering the menu resets them.
    Gen::playerDieFlag = true;
    w.rt().setTimeScale(0.1f);
    w.loadJson(garageScene(), "Main Menu");
    auto& s = store(w);
    // The fallback of -1 tells a key that was written as 0 from one that was never written, so
    // these three lines check that menu entry creates the keys.
    EXPECT_EQ(s.getInt("GamePlayCounter", -1), 0);
    EXPECT_EQ(s.getInt("Monkey_0", -1), 0);
    EXPECT_EQ(s.getInt("NissanNavara_0", -1), 0);
    EXPECT_EQ(s.getString("PlayerCar"), "OldHondaCivic_0");
    EXPECT_EQ(s.getString("PlayerName"), "Pluvo_0");
    EXPECT_EQ(Gen::carName, "OldHondaCivic_0");
    EXPECT_EQ(Gen::playerName, "Pluvo_0");
    EXPECT_TRUE(Gen::comingFromMainMenuFlag);
    EXPECT_FALSE(Gen::playerDieFlag) << "the run flags are reset";
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 1);
    EXPECT_FLOAT_EQ(Gen::playerCarSpeed, 12);
    EXPECT_EQ(text(w, "Canvas/Coins"), "0");
    EXPECT_FALSE(w.get("Canvas/Price Group").activeSelf());
    EXPECT_EQ(w.get("Car Pedestal").child(0)->name(), "OldHondaCivic_0(Clone)");
    EXPECT_EQ(garage(w).currentOpendCarName, "OldHondaCivic_0");
}

TEST_F(Garage, DisplayedCarDoesNotDriveAndItsWheelsSpin) {
    TestWorld w;
    w.loadJson(garageScene(), "Main Menu");
    engine::SceneObject& car = *w.get("Car Pedestal").child(0);
    EXPECT_FALSE(car.getComponent<Quorvath::ZelkCar>()->enabled());
    // The car's own Animator is off while the pedestal's Animator, checked below, plays the
    // entrance.
    EXPECT_FALSE(car.getComponent<engine::Animator>()->enabled());
    const auto wheels = car.getComponentsInChildren<Quorvath::Rot>(true);
    ASSERT_EQ(wheels.size(), 4u);
    for (auto* r : wheels) EXPECT_TRUE(r->enabled());
    // Taken before any further frame runs, to compare with the rotation ten frames later.
    const engine::Quat wheelBefore = wheels[0]->transform().localRotation();
    EXPECT_EQ(car.transform().localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(w.get("Car Pedestal").getComponent<engine::Animator>()->currentStateName(), "Spawn");
    w.step(10);
    EXPECT_EQ(car.transform().localPosition(), engine::Vec3(0, 0, 0)) << "the display model stays on its pedestal";
    EXPECT_NE(wheels[0]->transform().localRotation(), wheelBefore) << "the wheels spin";
}

// Every pick leaves exactly the chosen car on the stand, whether the picks come a frame apart,
// several in one frame, or back to a car shown before; display cars never hurt each other.
TEST_F(Garage, EveryPickLeavesExactlyTheChosenCarOnThePedestal) {
    TestWorld w;
    w.loadJson(garageScene(), "Main Menu");
    // Lets the car shown at menu entry settle for a frame, so the first pick replaces a standing
    // model.
    w.step();
    struct Pick {
        std::vector<const char*> names;  // picked in one frame, the last one counts
        int frames;                      // frames run before the pedestal is read
    };
    // The cases build on each other, as the world is kept between them. The fifth ends on the
    // pickup and the sixth picks the pickup again, so a pick of the car already shown is covered.
    // The last leaves the shown car and comes back to another one within a single frame.
    const Pick picks[] = {{{"PickupTruck_0"}, 1},
                          {{"SportCoupe_0"}, 3},
                          {{"OldHondaCivic_0"}, 30},
                          {{"PickupTruck_0"}, 1},
                          {{"SportCoupe_0", "PickupTruck_0"}, 2},
                          {{"PickupTruck_0"}, 60},
                          {{"OldHondaCivic_0", "SportCoupe_0", "OldHondaCivic_0"}, 5}};
    for (const Pick& pick : picks) {
        // No frame runs between these calls, so models made for the earlier names must be gone by
        // the time the pedestal is read.
        for (const char* name : pick.names) garage(w).CarItemButtonCicked(name);
        w.step(pick.frames);
        const std::string expected = std::string(pick.names.back()) + "(Clone)";
        engine::SceneObject& pedestal = w.get("Car Pedestal");
        // An ASSERT, because child(0) below needs a child to be there.
        ASSERT_EQ(pedestal.childCount(), 1) << expected;
        engine::SceneObject& shown = *pedestal.child(0);
        EXPECT_EQ(shown.name(), expected);
        const auto* car = shown.getComponent<Quorvath::ZelkCar>();
        // The expected health comes from the car's template, not from the garage entry, since the
        // two are separate data. Overlapping models that hit each other would leave a lower value
        // here.
        EXPECT_FLOAT_EQ(car->health, w.rt()
                                         .resources()
                                         .loadTemplate("Cars/Prefabs/" + std::string(pick.names.back()))
                                         ->getComponent<Quorvath::ZelkCar>()
                                         ->health)
            << expected << " took no contact damage";
    }
}

TEST_F(Garage, PricesAreRaisedOnceOnEveryEntry) {
    // The second pass builds a new world in the same process, which would reveal a raise
    // remembered in static state. The reload inside the pass covers leaving and entering within
    // one world.
    for (int entry = 0; entry < 2; ++entry) {
        TestWorld w;
        w.loadJson(garageScene(), "Main Menu");
        // A raise of 300 percent gives 250 + 750 = 1000. Applied twice it would give 4000.
        EXPECT_EQ(garage(w).cars[1].price, 1000) << "250 authored, shown and charged four times";
        w.loadJson(garageScene(), "Main Menu");
        w.step();
        EXPECT_EQ(garage(w).cars[1].price, 1000) << "leaving and entering again does not compound";
    }
}

TEST_F(Garage, PriceRaiseComputesInSixtyFourBits) {
    struct Row {
        int price, percentage, expected;
    };
    // The second and third rows sit on either side of the 32-bit limit of 2147483647 for the
    // product price * percentage: 7158278 * 300 is 2147483400 and fits, 7158279 * 300 is
    // 2147483700 and does not. The fourth result, 2400000000, is itself too large for an int and
    // is capped. A negative price scales like any other, and 1 raised by 50 percent drops the
    // fraction and stays 1.
    const Row rows[] = {{250, 300, 1000},         {7158278, 300, 28633112},
                        {7158279, 300, 28633116}, {600000000, 300, std::numeric_limits<int>::max()},
                        {-5, 300, -20},           {1, 50, 1}};
    for (const Row& r : rows) EXPECT_EQ(MainMenuManager::raisedPrice(r.price, r.percentage), r.expected) << r.price;
}

TEST_F(Garage, LockedCarPreviewFillsBarsAndStatsButNotTheChoice) {
    TestWorld w;
    w.loadJson(garageScene(), "Main Menu");
    garage(w).CarSelectionButtonClikced();
    // A click on a locked car is a preview: its stats go into the shared Gen fields and its price
    // group opens, while Gen::carName keeps the owned car.
    garage(w).CarItemButtonCicked("PickupTruck_0");
    EXPECT_TRUE(w.get("Canvas/Price Group").activeSelf());
    EXPECT_EQ(text(w, "Canvas/Price Group/Price"), "1000");
    EXPECT_EQ(text(w, "Canvas/Price Group/Videos"), "3");
    EXPECT_FLOAT_EQ(Gen::playerCarSpeed, 10);
    EXPECT_FLOAT_EQ(Gen::playerCarHealth, 16);
    EXPECT_EQ(Gen::carName, "OldHondaCivic_0");
    // Closing must undo the preview, because the stats in Gen were overwritten with those of a car
    // the player does not own.
    garage(w).CarsXButtonClicked();
    EXPECT_FLOAT_EQ(Gen::playerCarSpeed, 12) << "closing the list puts the owned car back";
    EXPECT_FALSE(w.get("Canvas/Price Group").activeSelf());
    EXPECT_EQ(store(w).getString("PlayerCar"), "OldHondaCivic_0");
    // The pedestal is counted after a frame, as in the other tests, so the preview model has had
    // time to go.
    w.step();
    ASSERT_EQ(w.get("Car Pedestal").childCount(), 1);
    EXPECT_EQ(w.get("Car Pedestal").child(0)->name(), "OldHondaCivic_0(Clone)");
}

TEST_F(Garage, BuyingTakesThePriceFromTheBalanceAtThePress) {
    struct Row {
        int money;
        bool buys;
        int moneyAfter;
    };
    // The rows are a balance that exactly covers the price of 1000, one coin too few, and a
    // balance with change left over. A new world per row keeps a purchase from unlocking the car
    // for the next one.
    for (const Row& r : {Row{1000, true, 0}, Row{999, false, 999}, Row{5000, true, 4000}}) {
        TestWorld w;
        w.loadJson(garageScene(), "Main Menu");
        garage(w).CarItemButtonCicked("PickupTruck_0");
        // Written after the click, so a purchase that trusted the number shown on the label, still
        // 0, would refuse the first and third rows.
        store(w).setInt("Money", r.money);  // the balance changed after the menu showed it
        garage(w).BuyCarButtonClicked();
        EXPECT_EQ(store(w).getInt("Money"), r.moneyAfter) << r.money;
        EXPECT_EQ(store(w).getInt("PickupTruck_0"), r.buys ? 1 : 0) << r.money;
        EXPECT_EQ(garage(w).cars[1].opened, r.buys) << r.money;
        EXPECT_EQ(w.get("Canvas/Not Enough").activeSelf(), !r.buys) << r.money;
        EXPECT_EQ(Gen::carName, r.buys ? "PickupTruck_0" : "OldHondaCivic_0") << r.money;
        EXPECT_EQ(w.get("Canvas/Price Group").activeSelf(), !r.buys) << r.money;
        // After a refusal the label keeps the 0 it got at menu entry, even though the store now
        // holds 999.
        EXPECT_EQ(text(w, "Canvas/Coins"), r.buys ? std::to_string(r.moneyAfter) : "0")
            << "refreshed by a purchase only";
        // The saved choice changes when the car list is closed, which the restart test below
        // relies on.
        EXPECT_EQ(store(w).getString("PlayerCar"), "OldHondaCivic_0") << "a purchase does not write PlayerCar";
    }
}

TEST_F(Garage, StoredCarOwnershipAndUnknownCarFallBack) {
    {
        TestWorld w;
        store(w).setString("PlayerCar", "SportCoupe_0");
        // Ownership lives under the car's own name as 1. The entry itself is authored as locked,
        // so the stored key is what opens it.
        store(w).setInt("SportCoupe_0", 1);
        w.loadJson(garageScene(), "Main Menu");
        EXPECT_EQ(Gen::carName, "SportCoupe_0");
        EXPECT_FLOAT_EQ(Gen::playerCarSpeed, 16);
        EXPECT_FALSE(w.get("Canvas/Price Group").activeSelf());
    }
    // A stored name is checked against the garage's own entries. The second one reads as a path
    // into another resource folder and must be refused like any unknown car, with a warning and no
    // error line.
    for (const char* stored : {"NoSuchCar_0", "../Effects/Hit Effect", ""}) {
        TestWorld w;
        store(w).setString("PlayerCar", stored);
        w.loadJson(garageScene(), "Main Menu");
        EXPECT_EQ(Gen::carName, "OldHondaCivic_0") << stored;
        // The fallback also replaces the stored name, so the next start finds a car that exists.
        EXPECT_EQ(store(w).getString("PlayerCar"), "OldHondaCivic_0") << stored;
        EXPECT_FLOAT_EQ(Gen::playerCarSpeed, 12) << stored;
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "is not in the garage")) << stored;
        EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0) << stored;
    }
}

TEST_F(Garage, MissingCarTemplateWarnsAndLeavesThePedestalEmpty) {
    TestWorld w;
    auto cars = defaultCars();
    // Listed in the garage but without a template. The stats left out of this row take the
    // CarEntry defaults.
    cars.push_back({"Ghost_0", false, 10});
    w.loadJson(garageScene(cars), "Main Menu");
    const float speed = Gen::playerCarSpeed;
    garage(w).CarItemButtonCicked("Ghost_0");
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "Car prefab 'Ghost_0' not found in Resources/Cars/"));
    // The selection moves to the new name even though there is no model to show.
    EXPECT_EQ(garage(w).currentCarName, "Ghost_0");
    EXPECT_FLOAT_EQ(Gen::playerCarSpeed, speed);
    w.step();
    // The previous car is removed although nothing takes its place.
    EXPECT_EQ(w.get("Car Pedestal").childCount(), 0);
}

TEST_F(Garage, StatBarsFollowTheStats) {
    struct Row {
        float speed, rotate, health, damage;
        float fills[4];
    };
    // The first two rows are the ends of the bars: speed 9 to 18, rotation 80 to 225, health 0 to
    // 10 and damage 0 to 4.2. The third is halfway, for example (13.5 - 9) / 9 = 0.5 and (152.5 -
    // 80) / 145 = 0.5. The last two lie outside the ranges, and the fill must stay within 0 and 1.
    const Row rows[] = {{9, 80, 0, 0, {0, 0, 0, 0}},
                        {18, 225, 10, 4.2f, {1, 1, 1, 1}},
                        {13.5f, 152.5f, 5, 2.1f, {0.5f, 0.5f, 0.5f, 0.5f}},
                        {30, 300, 20, 9, {1, 1, 1, 1}},
                        {1, 10, -3, -1, {0, 0, 0, 0}}};
    for (const Row& r : rows) {
        TestWorld w;
        // The garage has this one car, owned and with the default car's name, so menu entry
        // selects it and fills the bars without a click.
        w.loadJson(garageScene({{"OldHondaCivic_0", true, 0, r.speed, r.rotate, r.health, r.damage}}), "Main Menu");
        const char* bars[] = {"Canvas/Speed", "Canvas/Rotate", "Canvas/Health", "Canvas/Damage"};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(fill(w, bars[i]), r.fills[i], 1e-5f) << bars[i] << " " << r.speed;
    }
}

TEST_F(Garage, ListsFillWithOneTilePerEntry) {
    TestWorld w;
    w.loadJson(garageScene(), "Main Menu");
    garage(w).FillMyCarsScrollView();
    garage(w).FillMyCarsScrollView();
    // The count follows a frame, after which the three tiles of the first fill must be gone. Left
    // in place, they would make six.
    w.step();
    auto& content = w.get("Canvas/Cars Content");
    ASSERT_EQ(content.childCount(), 3) << "a second fill replaces the first";
    auto* tile = content.child(2)->getComponent<Quorvath::CarItemButtonManager>();
    EXPECT_EQ(tile->carName, "SportCoupe_0");
    // Clicking through the tile checks that it carries its car's name and passes it on to the
    // controller.
    tile->CarItemButtonCicked();
    EXPECT_EQ(garage(w).currentCarName, "SportCoupe_0");
    // Opening the character list fills it, with no separate fill call.
    garage(w).PlayerSelectionButtonClikced();
    w.step();
    EXPECT_EQ(w.get("Canvas/Players Panel/Scroll/Viewport/Content").childCount(), 7);
    EXPECT_TRUE(w.log().contains("FillMySprite = Monkey_0"));
}

TEST_F(Garage, LockedCharacterShowsTheMarkerAndTheMessageLater) {
    TestWorld w;
    w.loadJson(garageScene(), "Main Menu");
    // Picking a locked character raises the marker at once but leaves both the current and the
    // stored name alone.
    garage(w).PlayerItemButtonCicked("Locked_0");
    EXPECT_TRUE(w.get("Canvas/Players Panel/Locked Marker").activeSelf());
    EXPECT_EQ(Gen::playerName, "Pluvo_0");
    EXPECT_EQ(w.rt().store().getString("PlayerName"), "Pluvo_0");
    // The message comes two seconds after the click: still hidden at 1.9 and shown at 2.1. By 5.1
    // seconds it has gone again by itself.
    w.run(1.9);
    EXPECT_FALSE(w.get("Canvas/Monkey Message").activeSelf());
    w.run(0.2);
    EXPECT_TRUE(w.get("Canvas/Monkey Message").activeSelf());
    w.run(3);
    EXPECT_FALSE(w.get("Canvas/Monkey Message").activeSelf());
    // Closing the list clears the marker and puts the owned character back on its pedestal.
    garage(w).PlayersMenuXButtonClicked();
    EXPECT_FALSE(w.get("Canvas/Players Panel/Locked Marker").activeSelf());
    w.step();
    EXPECT_EQ(w.get("Player Pedestal").child(0)->name(), "Pluvo_0(Clone)");
}

TEST_F(Garage, MonkeyKeyOpensTheMonkeyByNameWhereverItStands) {
    // The monkey moved to entry 2: the key still opens it, and entry 6 stays as authored.
    const std::string players = R"([{"playerName": "Pluvo_0", "opened": true}, {"playerName": "P1", "opened": true},
        {"playerName": "Monkey_0", "opened": false}, {"playerName": "P3", "opened": true},
        {"playerName": "P4", "opened": true}, {"playerName": "P5", "opened": true},
        {"playerName": "Locked_0", "opened": false}])";
    TestWorld w;
    // Must be set before the load, since menu entry is where the stored key opens the entry.
    w.rt().store().setInt("Monkey_0", 1);
    w.loadJson(garageScene(defaultCars(), players), "Main Menu");
    EXPECT_TRUE(garage(w).IsPlayerOpened("Monkey_0"));
    EXPECT_FALSE(garage(w).IsPlayerOpened("Locked_0"));
    garage(w).PlayerItemButtonCicked("Monkey_0");
    EXPECT_EQ(Gen::playerName, "Monkey_0");
    EXPECT_EQ(w.rt().store().getString("PlayerName"), "Monkey_0");
    w.step();
    engine::SceneObject& monkey = *w.get("Player Pedestal").child(0);
    EXPECT_EQ(monkey.name(), "Monkey_0(Clone)");
    // The monkey gets a depth of its own on the pedestal, so the comparison uses the controller's
    // constant instead of a copied number.
    EXPECT_FLOAT_EQ(monkey.transform().localPosition().z, MainMenuManager::kMonkeyStandZ);
}

TEST_F(Garage, MissionsButtonHidesPedestalsAndShowsTheCarouselASecondLater) {
    TestWorld w;
    w.loadJson(garageScene(), "Main Menu");
    // An odd scale, as if the pedestal were caught in the middle of an animation, so that the
    // return to 1 can be seen.
    w.get("Car Pedestal").transform().setLocalScale({0.3f, 0.3f, 0.3f});
    garage(w).MissionsButtonClicked();
    EXPECT_FALSE(w.get("Car Pedestal").activeSelf());
    EXPECT_FALSE(w.get("Player Pedestal").activeSelf());
    EXPECT_EQ(w.get("Car Pedestal").transform().localScale(), engine::Vec3(1, 1, 1));
    // The two runs bracket the delay: hidden at 0.95 seconds, shown at 1.05.
    w.run(0.95);
    EXPECT_FALSE(w.get("Carousel").activeSelf());
    w.run(0.1);
    EXPECT_TRUE(w.get("Carousel").activeSelf());
}

namespace {

// One run of the game on the store file `file`: a fresh process state, the garage scene and
// then `play` on the garage.
template <typename Play>
void runGame(const std::filesystem::path& file, Play play) {
    // The names and stats in Gen are static and would outlive the Runtime. Resetting them makes a
    // value seen in the next run come from the store file.
    Quorvath::process_state::reset();
    engine::RuntimeConfig config;
    config.assetsDir = QUORVATH_ASSETS_DIR;
    config.store = engine::SqliteStore::open(file);
    engine::Runtime rt(std::move(config));
    testing_support::installTestServices(rt);
    // ASSERT returns from this function alone, not from the test that called it, so the caller
    // goes on to its next step after a failure here.
    ASSERT_TRUE(rt.loadSceneFromJson("Main Menu", engine::Json::parse(garageScene())));
    // One frame runs before the play step, so it meets a garage that is already up. The Runtime is
    // destroyed on return, before the next run opens the same file.
    rt.frame(1.0f / 60);
    play(*rt.findByPath("Garage")->getComponent<MainMenuManager>(), rt.store());
}

}  // namespace

TEST_F(Garage, SelectionPersistsAcrossARestartOnTheSameDataFolder) {
    // The process id keeps test processes that run side by side out of each other's folder.
    // Clearing it first removes what an interrupted run with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("quorvath-garage-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "player.db";
    runGame(file, [](MainMenuManager& g, engine::KeyValueStore& s) {
        // Set after the scene has loaded, which is enough because buying reads the balance from
        // the store: 3000 - 1000 leaves the 2000 checked in the next run.
        s.setInt("Money", 3000);
        g.CarItemButtonCicked("PickupTruck_0");
        g.BuyCarButtonClicked();
        // A character is saved as soon as it is picked, unlike a car, so P3 survives without
        // closing a list.
        g.PlayerItemButtonCicked("P3");
    });
    // Restarted without closing the car list: the truck is owned, "PlayerCar" still the old car.
    runGame(file, [](MainMenuManager& g, engine::KeyValueStore& s) {
        EXPECT_EQ(s.getInt("Money"), 2000);
        EXPECT_EQ(s.getString("PlayerCar"), "OldHondaCivic_0");
        EXPECT_EQ(Gen::carName, "OldHondaCivic_0");
        EXPECT_EQ(Gen::playerName, "P3");
        EXPECT_EQ(s.getString("PlayerName"), "P3");
        // The truck is now owned, so this click makes it the current car, and closing the list
        // below saves it as PlayerCar.
        g.CarItemButtonCicked("PickupTruck_0");
        EXPECT_TRUE(g.cars[1].opened) << "ownership kept under the car's key";
        g.CarsXButtonClicked();
    });
    // The third run shows that the name written on closing is enough to bring back both the car
    // and its stats.
    runGame(file, [](MainMenuManager& g, engine::KeyValueStore& s) {
        EXPECT_EQ(s.getString("PlayerCar"), "PickupTruck_0");
        EXPECT_EQ(Gen::carName, "PickupTruck_0");
        EXPECT_FLOAT_EQ(Gen::playerCarSpeed, 10);
        EXPECT_EQ(g.currentOpendCarName, "PickupTruck_0");
    });
    // Reached even when an ASSERT inside runGame fails, because that ends runGame alone.
    std::filesystem::remove_all(dir);
}
