/*
 * Builds the JSON text of a small garage scene and gives the tests short ways to read the loaded
 * result. garageScene splices the car entries and the character list into a fixed object tree, and
 * the controller's fields in that text point at other objects by their path in the tree. Once a
 * TestWorld has loaded the text, garage, text and fill look objects up by the same names and
 * paths. Renaming an object therefore means changing its path in the controller's fields and in
 * the tests that read it.
 */
#pragma once
// A garage scene from JSON: the controller with its pedestals, lists, bars, labels and the
// car and character catalogues, over the game's own car and character templates.
#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/menu/MainMenuManager.hpp"
#include "support/TestWorld.hpp"

namespace menu_tests {

// Tests fill this by position, so the member order matters. Trailing members that a row leaves out
// keep their defaults: {"Ghost_0", false, 10} is a locked car at price 10 with speed 12, health 10
// and 3 videos.
struct CarEntry {
    std::string name;
    bool opened = false;
    int price = 0;
    float speed = 12, rotateSpeed = 150, health = 10, damage = 1;
    // Stands last so that rows which stop at the damage value still get 3, the count the preview
    // test reads back from the Videos label.
    int videos = 3;
};

// The order is relied on: tests take cars[1] for the pickup and the third tile for the sport
// coupe. Prices are the authored ones, before the controller raises them, so 250 here is 1000 on
// the label. Speeds and healths differ between the cars so that a stat tells which car was
// applied.
inline std::vector<CarEntry> defaultCars() {
    return {{"OldHondaCivic_0", true, 0, 12, 150, 10, 1},
            {"PickupTruck_0", false, 250, 10, 120, 16, 3},
            {"SportCoupe_0", false, 500, 16, 200, 8, 2}};
}

// The keys must match the names the controller's entries are read by, which differ from the member
// names here: videos is written as neededVideosToUnlock.
inline std::string carsJson(const std::vector<CarEntry>& cars) {
    engine::Json list = engine::Json::array();
    for (auto& c : cars)
        list.push_back({{"carName", c.name},
                        {"opened", c.opened},
                        {"price", c.price},
                        {"neededVideosToUnlock", c.videos},
                        {"speed", c.speed},
                        {"rotateSpeed", c.rotateSpeed},
                        {"health", c.health},
                        {"damage", c.damage}});
    return list.dump();
}

// Characters: Pluvo_0 owned, a locked "Locked_0" at entry 1 and the monkey at entry 6.
inline std::string playersJson() {
    // P2 to P5 fill the places between the locked character and the monkey. The list test expects
    // seven tiles from these entries.
    return R"([{"playerName": "Pluvo_0", "opened": true}, {"playerName": "Locked_0", "opened": false},
        {"playerName": "P2", "opened": true}, {"playerName": "P3", "opened": true},
        {"playerName": "P4", "opened": true}, {"playerName": "P5", "opened": true},
        {"playerName": "Monkey_0", "opened": false}])";
}

// The cars are serialised here, but the players text is pasted in as it stands, so a caller must
// pass a complete JSON array.
inline std::string garageScene(const std::vector<CarEntry>& cars = defaultCars(),
                               const std::string& players = playersJson()) {
    // The two tiles sit outside the content objects, so a child count there takes in just the
    // filled entries. The messages, the marker and the carousel start inactive, so a test that
    // finds one active knows the controller switched it on.
    return R"({"objects": [
        {"name": "Car Pedestal", "components": [{"type": "Animator", "states": [{"name": "Idle"}, {"name": "Spawn", "loop": false}]}]},
        {"name": "Player Pedestal"},
        {"name": "Canvas", "children": [
            {"name": "Players Panel", "children": [
                {"name": "Scroll", "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]},
                {"name": "Close"}, {"name": "Title"}, {"name": "Locked Marker", "active": false}]},
            {"name": "Cars Content"},
            {"name": "Coins", "components": [{"type": "Text"}]},
            {"name": "Speed", "components": [{"type": "Image"}]},
            {"name": "Rotate", "components": [{"type": "Image"}]},
            {"name": "Health", "components": [{"type": "Image"}]},
            {"name": "Damage", "components": [{"type": "Image"}]},
            {"name": "Price Group", "children": [
                {"name": "Videos", "components": [{"type": "Text"}]},
                {"name": "Price", "components": [{"type": "Text"}]}]},
            {"name": "Not Enough", "active": false},
            {"name": "Monkey Message", "active": false},
            {"name": "Car Tile", "active": false, "components": [{"type": "Image"},
                {"type": "CarItemButtonManager", "carImage": "Canvas/Car Tile"}]},
            {"name": "Player Tile", "active": false, "components": [{"type": "Image"},
                {"type": "PlayerItemButtonManager", "playerImage": "Canvas/Player Tile"}]}]},
        {"name": "Carousel", "active": false},
        {"name": "Garage", "components": [{"type": "MainMenuManager",
            "playerCarParentTrans": "Car Pedestal", "playerParentTrans": "Player Pedestal",
            "carsScrollsContainer": "Canvas/Cars Content",
            "playersScrollsContainer": "Canvas/Players Panel/Scroll/Viewport/Content",
            "carsButtonItem": "Canvas/Car Tile", "playersButtonItem": "Canvas/Player Tile",
            "coinsText": "Canvas/Coins", "monekyMessageObj": "Canvas/Monkey Message",
            "speedProgressBar": "Canvas/Speed", "rotateProgressBar": "Canvas/Rotate",
            "healthProgressBar": "Canvas/Health", "damageProgressBar": "Canvas/Damage",
            "carPriceButtonsObj": "Canvas/Price Group", "neededAdsCounterText": "Canvas/Price Group/Videos",
            "carPriceText": "Canvas/Price Group/Price", "missionsSelectionObj": "Carousel",
            "notEnougpMessage": "Canvas/Not Enough",
            "cars": )" +
           carsJson(cars) + R"(, "players": )" + players + R"(}]}]})";
}

// Needs a loaded scene with a Garage object. The reference belongs to that scene, so call this
// again after a reload instead of keeping the result.
inline Quorvath::MainMenuManager& garage(testing_support::TestWorld& w) {
    return *w.get("Garage").getComponent<Quorvath::MainMenuManager>();
}
inline std::string text(testing_support::TestWorld& w, const std::string& path) {
    return w.get(path).getComponent<engine::Text>()->text;
}
// The fill is a fraction, where 0 is an empty bar and 1 a full one.
inline float fill(testing_support::TestWorld& w, const std::string& path) {
    return w.get(path).getComponent<engine::Image>()->fillAmount();
}

}  // namespace menu_tests
