// The "Main Menu" scene from assets/: it loads and runs without error lines, the garage,
// street and music come up, and a car bought in the garage drives the race at its own stats.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/menu/MainMenuCameraSwitchManager.hpp"
#include "game/menu/MainMenuManager.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "support/TestWorld.hpp"

using Quorvath::Gen;
using Quorvath::MainMenuManager;
using testing_support::TestWorld;

namespace {

// Ends in a slash so that a path can follow directly. It is a plain C string, so callers wrap it
// in std::string before adding a literal to it.
constexpr const char* kCanvas = "Garage Canvas/";

struct MainMenuScene : ::testing::Test {
    // Calls the button's click directly and sends no pointer input, so these tests check what a
    // button does, not whether it can be reached on the screen.
    static void press(TestWorld& w, const std::string& path) { w.get(path).getComponent<engine::Button>()->click(); }
    // Looks at the lines logged so far, which is why tests call it last. Checking line by line
    // puts the text of each error into the failure output.
    static void expectNoErrors(TestWorld& w) {
        for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
};

}  // namespace

TEST_F(MainMenuScene, LoadsAndRunsWithTheGarageStreetAndMusic) {
    TestWorld w;
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    // Ten seconds of game time let the street move, so the count of houses below also covers the
    // ones spawned on the way.
    w.run(10);
    EXPECT_EQ(Gen::carName, "OldHondaCivic_0");
    EXPECT_EQ(w.get("Car Pedestal").child(0)->name(), "OldHondaCivic_0(Clone)");
    EXPECT_EQ(w.get("Player Pedestal").child(0)->name(), "Pluvo_0(Clone)");
    EXPECT_GT(w.get("Houses").childCount(), 3) << "spawned buildings keep the street full";
    auto* music = w.get("Music Player").getComponent<engine::AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip->resourcePath, "Menu/Music/Desert");
    EXPECT_EQ(w.get(std::string(kCanvas) + "Car Button/Text").getComponent<engine::Text>()->text, "Cars")
        << "labels come from the menu's string table";
    // The lists open, fill and close.
    press(w, std::string(kCanvas) + "Car Button");
    // Pressed while the car list is still open: both lists must fill even when one is opened over
    // the other.
    press(w, std::string(kCanvas) + "Player Button");
    w.run(3);
    EXPECT_EQ(w.get(std::string(kCanvas) + "Cars Panel/Scroll/Viewport/Content").childCount(), 6);
    EXPECT_EQ(w.get(std::string(kCanvas) + "Players Panel/Scroll/Viewport/Content").childCount(), 7);
    press(w, std::string(kCanvas) + "Cars Panel/Close Button");
    press(w, std::string(kCanvas) + "Players Panel/Close Button");
    press(w, std::string(kCanvas) + "Missions Button");
    // The carousel appears about a second after the button, so the wait has to be longer than
    // that.
    w.run(1.5);
    EXPECT_TRUE(w.get("Missions Selection").activeSelf());
    expectNoErrors(w);
}

TEST_F(MainMenuScene, EveryGarageCarAndCharacterHasItsTemplateAndSprite) {
    TestWorld w;
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    auto& garage = *w.get("Garage").getComponent<MainMenuManager>();
    // These are ASSERTs because entries 0 and 6 are read by index further down.
    ASSERT_GE(garage.cars.size(), 4u) << "the race's three cars and more";
    ASSERT_GE(garage.players.size(), 7u);
    EXPECT_EQ(garage.players[6].playerName, "Monkey_0");
    for (auto& c : garage.cars) {
        EXPECT_TRUE(w.rt().resources().exists("Cars/Prefabs/" + c.carName)) << c.carName;
        EXPECT_TRUE(w.rt().resources().exists("Cars/Sprites/" + c.carName)) << c.carName;
        auto* car = w.rt().resources().loadTemplate("Cars/Prefabs/" + c.carName)->getComponent<Quorvath::ZelkCar>();
        ASSERT_NE(car, nullptr) << c.carName;
        // The speed is written in two places, the garage entry and the car's template, and must be
        // changed in both or the menu promises another speed than the template holds.
        EXPECT_FLOAT_EQ(car->speed, c.speed) << "the garage shows the template's own speed " << c.carName;
    }
    for (auto& p : garage.players) {
        EXPECT_TRUE(w.rt().resources().exists("Players/Prefabs/" + p.playerName)) << p.playerName;
        EXPECT_TRUE(w.rt().resources().exists("Players/Sprites/" + p.playerName)) << p.playerName;
    }
    EXPECT_TRUE(garage.cars[0].opened) << "the default car is owned";
    EXPECT_EQ(garage.cars[0].carName, "OldHondaCivic_0");
}

// The stands are scenery of their own: showing a car or a driver replaces only the model, and
// a click on every car tile in turn leaves that one car on the pedestal.
TEST_F(MainMenuScene, StandsStayAndEveryTileClickShowsItsCar) {
    TestWorld w;
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.step();
    press(w, std::string(kCanvas) + "Car Button");
    w.step();
    engine::SceneObject& content = w.get(std::string(kCanvas) + "Cars Panel/Scroll/Viewport/Content");
    auto& garage = *w.get("Garage").getComponent<MainMenuManager>();
    // Tile i is taken to show cars[i] in the loop below, which needs one tile per entry.
    ASSERT_EQ(content.childCount(), static_cast<int>(garage.cars.size()));
    // The second round goes from the last car back to the first, so every click in it shows a car
    // that has already been shown and removed.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < content.childCount(); ++i) {
            content.child(i)->getComponent<engine::Button>()->click();
            // Waits 1, 2 or 3 frames in turn, so the old model's removal is checked after short
            // gaps of different lengths.
            w.step(1 + i % 3);
            engine::SceneObject& pedestal = w.get("Car Pedestal");
            ASSERT_EQ(pedestal.childCount(), 1) << garage.cars[static_cast<size_t>(i)].carName;
            EXPECT_EQ(pedestal.child(0)->name(), garage.cars[static_cast<size_t>(i)].carName + "(Clone)");
        }
    // Opening and closing the driver list shows the driver again, which must leave one model on
    // that pedestal and both stands in place.
    press(w, std::string(kCanvas) + "Player Button");
    press(w, std::string(kCanvas) + "Players Panel/Close Button");
    w.step(2);
    for (const char* stand : {"Car Stand", "Player Stand"}) {
        EXPECT_TRUE(w.get(stand).activeInHierarchy()) << stand;
        EXPECT_NE(w.get(stand).getComponent<engine::MeshRenderer>(), nullptr) << stand;
    }
    EXPECT_EQ(w.get("Player Pedestal").childCount(), 1);
    expectNoErrors(w);
}

namespace {

// The garage's own controls, which make way for the carousel's billboards.
const char* const kGarageControls[] = {"Garage Canvas/Car Button",
                                       "Garage Canvas/Player Button",
                                       "Garage Canvas/Missions Button",
                                       "Garage Canvas/Stats",
                                       "Free Mode Menu/Free Mode Canvas/Free Mode Button",
                                       "Social Buttons"};

// Compares with small tolerances, as the camera returns by gliding. The last argument names the
// moment in the failure output, because several steps of the test call this.
void expectAtStartingView(TestWorld& w, engine::Vec3 position, engine::Quat rotation, const char* when) {
    const engine::Transform& camera = w.get("Main Camera").transform();
    EXPECT_LT(glm::distance(camera.position(), position), 0.01f) << when;
    EXPECT_LT(Quorvath::MainMenuCameraSwitchManager::rotationGap(camera.rotation(), rotation), 0.1f) << when;
}

}  // namespace

// The carousel's back control glides the camera home and brings the garage back; closing a
// list glides the camera home too.
TEST_F(MainMenuScene, TheCarouselAndTheListsLeadBackToTheStartingView) {
    TestWorld w;
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.step();
    // The starting view is read from the scene and kept as a copy before anything moves the
    // camera, so moving the camera in the scene needs no change here.
    const engine::Vec3 home = w.get("Main Camera").transform().position();
    const engine::Quat homeRotation = w.get("Main Camera").transform().rotation();

    press(w, std::string(kCanvas) + "Missions Button");
    // Covers both the second before the carousel appears and the camera's way there.
    w.run(4);
    ASSERT_TRUE(w.get("Missions Selection").activeSelf());
    EXPECT_GT(glm::distance(w.get("Main Camera").transform().position(), home), 1) << "the camera is at the carousel";
    // Asks for activity in the hierarchy, so a control counts as hidden when one of its parents is
    // switched off.
    for (const char* control : kGarageControls) EXPECT_FALSE(w.get(control).activeInHierarchy()) << control;
    engine::SceneObject& back = w.get("Missions Selection/Back Canvas/Back Button");
    EXPECT_TRUE(back.activeInHierarchy());

    back.getComponent<engine::Button>()->click();
    // No frame runs between the click and these checks: the carousel goes and the garage returns
    // at once, while the camera takes its time and is checked after the run below.
    EXPECT_FALSE(w.get("Missions Selection").activeSelf());
    EXPECT_TRUE(w.get("Car Pedestal").activeSelf());
    EXPECT_TRUE(w.get("Player Pedestal").activeSelf());
    for (const char* control : kGarageControls) EXPECT_TRUE(w.get(control).activeInHierarchy()) << control;
    w.run(6);
    expectAtStartingView(w, home, homeRotation, "after the carousel");
    EXPECT_EQ(w.get("Car Pedestal").child(0)->name(), "OldHondaCivic_0(Clone)") << "the chosen car still stands";

    // The carousel opens again from the garage.
    press(w, std::string(kCanvas) + "Missions Button");
    w.run(1.5);
    EXPECT_TRUE(w.get("Missions Selection").activeSelf());
    w.get("Missions Selection/Back Canvas/Back Button").getComponent<engine::Button>()->click();
    w.run(4);

    for (const char* list : {"Car", "Player"}) {
        // The comparison needs a std::string on one side, because == between two C strings would
        // compare their addresses.
        const std::string panel = std::string(kCanvas) + (list == std::string("Car") ? "Cars Panel" : "Players Panel");
        press(w, std::string(kCanvas) + list + " Button");
        w.run(4);
        // First shows that opening the list moved the camera away. Without this, the return below
        // would pass for a camera that never moved.
        EXPECT_GT(glm::distance(w.get("Main Camera").transform().position(), home), 0.5f) << list;
        press(w, panel + "/Close Button");
        w.run(6);
        expectAtStartingView(w, home, homeRotation, list);
    }
    expectNoErrors(w);
}

TEST_F(MainMenuScene, BoughtCarDrivesTheRaceAtItsOwnStats) {
    TestWorld w;
    // Stored before the load, so the menu starts with the balance. The coupe costs 2000, which
    // leaves the 500 checked below.
    w.rt().store().setInt("Money", 2500);
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.step();
    press(w, std::string(kCanvas) + "Car Button");
    w.step();
    // The third tile is the sport coupe.
    engine::SceneObject* tile = w.get(std::string(kCanvas) + "Cars Panel/Scroll/Viewport/Content").child(2);
    tile->getComponent<engine::Button>()->click();
    EXPECT_EQ(w.get(std::string(kCanvas) + "Cars Panel/Price Group/Price Text").getComponent<engine::Text>()->text,
              "2000");
    press(w, std::string(kCanvas) + "Cars Panel/Price Group/Buy Button");
    EXPECT_EQ(w.rt().store().getInt("Money"), 500);
    EXPECT_EQ(w.get(std::string(kCanvas) + "Coins/Text").getComponent<engine::Text>()->text, "500");
    // Closing the list is what writes PlayerCar. Buying alone does not, so the checks on the
    // stored name come after this press.
    press(w, std::string(kCanvas) + "Cars Panel/Close Button");
    EXPECT_EQ(w.rt().store().getString("PlayerCar"), "SportCoupe_0");
    EXPECT_EQ(Gen::carName, "SportCoupe_0");

    w.rt().loadScene("Level 1");
    w.run(2);
    engine::SceneObject* player = w.rt().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "SportCoupe_0(Clone)");
    auto* car = player->getComponent<Quorvath::ZelkCar>();
    // The coupe's 16, 200 and 8 all differ from the default car's 12, 150 and 10 in the garage
    // tests, so a race started with the wrong car's stats would show here.
    EXPECT_FLOAT_EQ(car->speed, 16);
    EXPECT_FLOAT_EQ(car->rotateSpeed, 200);
    EXPECT_FLOAT_EQ(car->healthMax, 8) << "health at the start; the street may have hurt it since";

    // The game-over menu key lands in the real menu, which shows the chosen car again.
    auto* controller = w.rt().findWithTag("GameController")->getComponent<Quorvath::ZelkGameController>();
    w.rt().sendMessage(controller->object(), "GameOver", engine::Value{0.2f});
    w.run(1);
    // Must hold before the press: the key used next is the pause button, and it leads to the menu
    // once the game is over.
    ASSERT_TRUE(controller->isGameOver);
    w.rt().service<engine::Input>()->pressButton(controller->pauseButton);
    w.step(2);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
    EXPECT_EQ(w.get("Car Pedestal").child(0)->name(), "SportCoupe_0(Clone)");
    EXPECT_EQ(w.get(std::string(kCanvas) + "Coins/Text").getComponent<engine::Text>()->text, "500");
    // This is the second menu entry in the same process, so a raise applied on top of the first
    // would show as a higher price.
    EXPECT_EQ(w.get("Garage").getComponent<MainMenuManager>()->cars[2].price, 2000) << "not raised again";
    expectNoErrors(w);
}

TEST_F(MainMenuScene, OpenedLevelsPickTheStreetTheme) {
    TestWorld w;
    // Writes the keys Level_0_Opened to Level_11_Opened before the load, because the theme is
    // chosen when the menu starts.
    for (int i = 0; i < 12; ++i) w.rt().store().setInt("Level_" + std::to_string(i) + "_Opened", 1);
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.step();
    EXPECT_EQ(Gen::theme, 1) << "twelve opened levels: Pink";
    EXPECT_EQ(Gen::weather, 0);
    // The music and the cop must both follow the chosen theme. With a fresh store the first test
    // in this fixture hears the Desert track instead.
    EXPECT_EQ(w.get("Music Player").getComponent<engine::AudioSource>()->clip->resourcePath, "Menu/Music/Pink");
    EXPECT_TRUE(w.get("Cops/Pink Cop").activeSelf());
    EXPECT_FALSE(w.get("Cops/Desert Cop").activeSelf());
    expectNoErrors(w);
}
