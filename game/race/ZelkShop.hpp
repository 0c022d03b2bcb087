#pragma once
// The in-race car shop: shows one car at a time as a spinning model with four stat bars,
// pages with two buttons or an input axis, buys locked cars for coins and starts the run
// with an unlocked one through the run controller.
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/common/SharedNames.hpp"
#include "game/race/ShopItem.hpp"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace Quorvath {

class ZelkGameController;
class ZelkCar;

class ZelkShop : public engine::Behaviour {
public:
    // Store keys and texts, as the rest of the game spells them.
    static constexpr const char* kDefaultMoneyKey = store_keys::kMoney;
    static constexpr const char* kDefaultCurrentKey = store_keys::kCurrentCar;
    static constexpr const char* kGoText = "GO!";
    static constexpr const char* kCloneSuffix = "(Clone)";

    // Editor fields.
    engine::Ref<engine::SceneObject> moneyText;  // object with a text component
    engine::Ref<engine::Text> priceText;
    std::string moneySign = "$";
    std::string moneyPlayerprefs = kDefaultMoneyKey;
    std::string currentPlayerprefs = kDefaultCurrentKey;
    std::vector<Types::ShopItem> items;
    engine::Ref<engine::SceneObject> unlockEffect;  // template
    engine::Ref<engine::Button> buttonNextItem;
    engine::Ref<engine::Button> buttonPrevItem;
    engine::Ref<engine::Button> buttonSelectItem;
    std::string changeItemButton = "Horizontal";
    std::string selectItemButton = "Submit";
    engine::Ref<engine::SceneObject> shopCamera;
    engine::Vec3 itemIconPosition{0, 0, 0};
    float itemSpinSpeed = 100;

    // Run state.
    engine::Ref<ZelkGameController> gameController;
    int moneyLeft = 0;
    int currentItem = 0;
    engine::Ref<engine::SceneObject> currentIcon;
    bool buttonPressed = false;
    float itemRotation = 0;
    float speedMax = 0;
    float rotateSpeedMax = 0;
    float healthMax = 0;
    float damageMax = 0;

    static void reflect(engine::TypeBuilder<ZelkShop>& t);

    // +1 next car, -1 previous car, 0 shows the current one again.
    void ChangeItem(int changeValue);
    // Starts the run with an unlocked car, or buys a locked one when the balance allows.
    engine::Routine SelectItem();

    // Stat text: plain decimal, whole values without decimals.
    static std::string formatStat(float value);
    // Bar fill of a stat; 0 when the maximum is 0 or less.
    static float fillFor(float value, float max);
    // Store key of an item's lock state: its template's name followed by "(Clone)".
    static std::string lockKey(const Types::ShopItem& item);

    void onEnabled() override;
    void start() override;
    void frame() override;
    void onDisabled() override;

private:
    void selectNow();
    void computeMaxima();
    void showStats(const ZelkCar& car);
    void showMoney();
    void blackOut(engine::SceneObject& copy);
    void destroyIcon();
};

}  // namespace Quorvath
