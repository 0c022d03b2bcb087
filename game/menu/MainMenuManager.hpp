#pragma once
// The garage of the main menu: shows, selects and buys cars and characters, fills the stat
// bars and prices, keeps the choice in the store and hands it to the race through Gen. It also
// runs the menu's entry step, the coin label and the missions button.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/menu/Cars.hpp"
#include "game/menu/Players.hpp"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace Quorvath {

class MainMenuManager : public engine::Behaviour {
public:
    static constexpr const char* kDefaultCar = "OldHondaCivic_0";
    static constexpr const char* kDefaultPlayer = "Pluvo_0";
    static constexpr const char* kCarSprites = "Cars/Sprites/";
    static constexpr const char* kPlayerSprites = "Players/Sprites/";
    static constexpr int kPriceRaisePercent = 300;
    static constexpr float kMonkeyStandZ = -0.7700132f;  // the monkey stands further back on its pedestal

    // Set when the controller is created; reads missing once its scene is gone.
    static inline engine::Ref<MainMenuManager> instance;

    engine::Ref<engine::SceneObject> playerCarParentTrans;     // car pedestal, with a "Spawn" animator
    engine::Ref<engine::SceneObject> playerParentTrans;        // character pedestal
    engine::Ref<engine::SceneObject> carsScrollsContainer;     // car tiles go here
    engine::Ref<engine::SceneObject> playersScrollsContainer;  // character tiles go here
    engine::Ref<engine::SceneObject> carsButtonItem;           // tile template with a CarItemButtonManager
    engine::Ref<engine::SceneObject> playersButtonItem;        // tile template with a PlayerItemButtonManager
    std::vector<Cars> cars;
    std::vector<Players> players;
    engine::Ref<engine::Text> coinsText;
    std::string currentOpendCarName;                    // last owned car shown; the car list's close button restores it
    std::string currentCarName;                         // last car shown, owned or not; the buy button acts on it
    engine::Ref<engine::SceneObject> monekyMessageObj;  // the locked-character message
    engine::Ref<engine::Image> speedProgressBar;
    engine::Ref<engine::Image> rotateProgressBar;
    engine::Ref<engine::Image> healthProgressBar;
    engine::Ref<engine::Image> damageProgressBar;
    engine::Ref<engine::SceneObject> carPriceButtonsObj;  // price labels and buy control, for a car not owned
    engine::Ref<engine::Text> neededAdsCounterText;
    engine::Ref<engine::Text> carPriceText;
    engine::Ref<engine::SceneObject> missionsSelectionObj;  // the level carousel's root
    engine::Ref<engine::SceneObject> notEnougpMessage;      // shown when the coins do not suffice

    static void reflect(engine::TypeBuilder<MainMenuManager>& t);

    void created() override;

    void PlayerSelectionButtonClikced();
    void CarSelectionButtonClikced();
    void CarItemButtonCicked(const std::string& carName);
    void PlayerItemButtonCicked(const std::string& playerName);
    void PlayersMenuXButtonClicked();
    void CarsXButtonClicked();
    void BuyCarButtonClicked();
    void MissionsButtonClicked();
    void UpdateCoinsText();
    bool IsPlayerOpened(const std::string& name) const;

    void FillMyCarsScrollView();
    void FillMyPlayersScrollView();
    engine::Routine ShowMonkeyMessage();
    // Index of the first entry named so, or -1.
    int GetCarIndex(const std::string& name) const;
    void FillCarProgressData(float speed, float rotate, float health, float damage);
    static float NormalizeValue(float value, float min, float max);
    void FillCarPriceData(int neededVideos, int price);
    void AcitvateMissionsSelectionMenu();
    void IncreaseAllMyCarsPrices(int percentage);
    // price + price × percentage / 100 in 64 bits, held inside the 32-bit range.
    static int raisedPrice(int price, int percentage);

    // The locked marker: child 3 of the node three levels above the character list.
    engine::SceneObject* lockedMarker() const;

private:
    void openStoredFlags();
    std::string storedPlayerCar();
    void clearChildren(engine::SceneObject& parent);
    void removeFirstChild(engine::SceneObject* pedestal);
    engine::SceneObject* spawnOnPedestal(engine::SceneObject& pedestal, const std::string& path);
};

}  // namespace Quorvath
