/*
 * Runs the garage: it holds the car and character catalogues, stands the picked model on its
 * pedestal, sells cars for coins and hands the choice to the race through Gen and the store.
 * created() brings stored ownership into the catalogues, raises the prices, and then replays the
 * stored car and character through the same handlers that later picks use. Three car names are
 * kept apart: currentCarName is the car last picked, currentOpendCarName the last owned car shown,
 * and the stored PlayerCar the choice that outlives the process. Browsing locked cars therefore
 * leaves the stored choice alone.
 */
#include "game/menu/MainMenuManager.hpp"

#include <algorithm>
#include <limits>

#include "engine/animation/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/menu/CarItemButtonManager.hpp"
#include "game/menu/MainMenuCameraSwitchManager.hpp"
#include "game/menu/PlayerItemButtonManager.hpp"
#include "game/menu/Rot.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/missions/MissionsSelectionMenuManager.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/util/Saturating.hpp"
#include "game/util/UiParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MainMenuManager);

using ui_parts::setActiveIf;

namespace {

constexpr const char* kSpawnState = "Spawn";
// The delayed call finds its method by this string, and reflect() registers the method under the
// same constant; the two must stay equal.
constexpr const char* kActivateCarousel = "AcitvateMissionsSelectionMenu";
// Time for the camera to travel before the carousel appears: at the default glide rate of 2 it has
// covered about 86 percent of the way after one second.
constexpr float kCarouselDelay = 1;
constexpr float kMonkeyMessageDelay = 2;
constexpr float kMonkeyMessageShown = 3;
// A position among siblings, so reordering those children in the scene makes lockedMarker() return
// a different object.
constexpr int kLockedMarkerChild = 3;

// Stat bar ranges: value at the empty end, value at the full end.
struct BarRange {
    float min, max;
};
// A stat outside its range is drawn as an empty or a full bar; the value handed to the race is not
// limited by these numbers.
constexpr BarRange kSpeedRange{9, 18};
constexpr BarRange kRotateRange{80, 225};
constexpr BarRange kHealthRange{0, 10};
constexpr BarRange kDamageRange{0, 4.2f};

// Scene references may be left unassigned: here and in setText an empty one is skipped.
void setFill(const engine::Ref<engine::Image>& bar, float fill) {
    if (bar) bar->setFillAmount(fill);
}

void setText(const engine::Ref<engine::Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace

void MainMenuManager::reflect(engine::TypeBuilder<MainMenuManager>& t) {
    t.field("playerCarParentTrans", &MainMenuManager::playerCarParentTrans);
    t.field("playerParentTrans", &MainMenuManager::playerParentTrans);
    t.field("carsScrollsContainer", &MainMenuManager::carsScrollsContainer);
    t.field("playersScrollsContainer", &MainMenuManager::playersScrollsContainer);
    t.field("carsButtonItem", &MainMenuManager::carsButtonItem);
    t.field("playersButtonItem", &MainMenuManager::playersButtonItem);
    t.field("cars", &MainMenuManager::cars);
    t.field("players", &MainMenuManager::players);
    t.field("coinsText", &MainMenuManager::coinsText);
    t.readOnly("currentOpendCarName", &MainMenuManager::currentOpendCarName);
    t.readOnly("currentCarName", &MainMenuManager::currentCarName);
    t.field("monekyMessageObj", &MainMenuManager::monekyMessageObj);
    t.field("speedProgressBar", &MainMenuManager::speedProgressBar);
    t.field("rotateProgressBar", &MainMenuManager::rotateProgressBar);
    t.field("healthProgressBar", &MainMenuManager::healthProgressBar);
    t.field("damageProgressBar", &MainMenuManager::damageProgressBar);
    t.field("carPriceButtonsObj", &MainMenuManager::carPriceButtonsObj);
    t.field("neededAdsCounterText", &MainMenuManager::neededAdsCounterText);
    t.field("carPriceText", &MainMenuManager::carPriceText);
    t.field("missionsSelectionObj", &MainMenuManager::missionsSelectionObj);
    t.field("notEnougpMessage", &MainMenuManager::notEnougpMessage);
    t.method("PlayerSelectionButtonClikced", &MainMenuManager::PlayerSelectionButtonClikced);
    t.method("CarSelectionButtonClikced", &MainMenuManager::CarSelectionButtonClikced);
    t.method("CarItemButtonCicked", &MainMenuManager::CarItemButtonCicked);
    t.method("PlayerItemButtonCicked", &MainMenuManager::PlayerItemButtonCicked);
    t.method("PlayersMenuXButtonClicked", &MainMenuManager::PlayersMenuXButtonClicked);
    t.method("CarsXButtonClicked", &MainMenuManager::CarsXButtonClicked);
    t.method("BuyCarButtonClicked", &MainMenuManager::BuyCarButtonClicked);
    t.method("MissionsButtonClicked", &MainMenuManager::MissionsButtonClicked);
    t.method("UpdateCoinsText", &MainMenuManager::UpdateCoinsText);
    t.method("ShowMonkeyMessage", &MainMenuManager::ShowMonkeyMessage);
    t.method(kActivateCarousel, &MainMenuManager::AcitvateMissionsSelectionMenu);
}

// The menu's entry step: runs before any start of the scene.
void MainMenuManager::created() {
    engine::KeyValueStore& store = runtime().store();
    // 1-3. Keys the rest of the game expects to exist.
    if (!store.has(store_keys::kGamePlayCounter)) store.setInt(store_keys::kGamePlayCounter, 0);
    // Written only when absent, so a 1 left by the daily reward survives later visits to the menu.
    if (!store.has(store_keys::kMonkey)) store.setInt(store_keys::kMonkey, 0);
    if (!store.has(store_keys::kNissanNavara)) store.setInt(store_keys::kNissanNavara, 0);
    // Has to run before the stored car and character are looked up below, because both are judged
    // by the opened flag of their entry.
    openStoredFlags();
    // 4. The catalogue comes fresh from the scene data, so the raise applies once.
    IncreaseAllMyCarsPrices(kPriceRaisePercent);
    // 5. Car stats in Gen are valid from now on; every run chosen here starts clear.
    Gen::comingFromMainMenuFlag = true;
    Gen::ResetMe();
    runtime().setTimeScale(1);
    // 6-7.
    instance = this;
    UpdateCoinsText();
    // 8-11. The stored car, or the default car when the store names none of the catalogue.
    const std::string stored = storedPlayerCar();
    const int i = GetCarIndex(stored);
    // storedPlayerCar() has already replaced an unknown name, so -1 remains only for a catalogue
    // that lacks the default car itself.
    if (i >= 0) {
        const Cars& car = cars[static_cast<size_t>(i)];
        FillCarProgressData(car.speed, car.rotateSpeed, car.health, car.damage);
        if (car.opened) {
            currentOpendCarName = car.carName;
            store.setString(store_keys::kPlayerCar, car.carName);
            setActiveIf(carPriceButtonsObj, false);
        } else {
            // A car bought in an earlier session can still land here, since its ownership is
            // stored under its own name and not yet copied to the entry. The CarItemButtonCicked
            // call below reads that key and hides the price again.
            FillCarPriceData(car.neededVideosToUnlock, car.price);
            setActiveIf(carPriceButtonsObj, true);
        }
    }
    // 12-13.
    CarItemButtonCicked(stored);
    // The call above sets Gen::carName only for an owned car whose template loads. This line
    // covers the remaining cases, so the race gets the stored name either way.
    Gen::carName = stored;
    // 14-15.
    if (!store.has(store_keys::kPlayerName)) store.setString(store_keys::kPlayerName, kDefaultPlayer);
    PlayerItemButtonCicked(store.getString(store_keys::kPlayerName, kDefaultPlayer));
}

// Ownership granted outside the garage (the daily reward) shows up in the catalogue.
void MainMenuManager::openStoredFlags() {
    // Runs at menu entry and again whenever a list is opened, so a reward granted in between is
    // picked up without reloading the scene. It only opens entries and never closes one.
    const engine::KeyValueStore& store = runtime().store();
    if (store.getInt(store_keys::kMonkey) == 1)
        for (Players& p : players)
            if (p.playerName == store_keys::kMonkey) p.opened = true;
    if (store.getInt(store_keys::kNissanNavara) == 1) {
        const int i = GetCarIndex(store_keys::kNissanNavara);
        if (i >= 0) cars[static_cast<size_t>(i)].opened = true;
    }
}

// The stored "PlayerCar", written with the default first when missing or unknown.
std::string MainMenuManager::storedPlayerCar() {
    engine::KeyValueStore& store = runtime().store();
    if (!store.has(store_keys::kPlayerCar)) store.setString(store_keys::kPlayerCar, kDefaultCar);
    std::string name = store.getString(store_keys::kPlayerCar, kDefaultCar);
    if (GetCarIndex(name) < 0) {
        engine::log().warning("Stored car '{}' is not in the garage; using {}", name, kDefaultCar);
        name = kDefaultCar;
        store.setString(store_keys::kPlayerCar, name);
    }
    return name;
}

// The product is formed in 64 bits, as price times percentage can exceed an int long before the
// result does; the sum is then clamped to the int range. Division drops the fraction: 1005 raised
// by 10 percent adds 100, not 100.5, and gives 1105.
int MainMenuManager::raisedPrice(int price, int percentage) {
    const std::int64_t p = price;
    const std::int64_t raised = p + (p * percentage) / 100;
    return static_cast<int>(
        std::clamp<std::int64_t>(raised, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Overwrites the prices in place, so a second call on the same catalogue would compound: 1000 at
// 10 percent becomes 1100, then 1210.
void MainMenuManager::IncreaseAllMyCarsPrices(int percentage) {
    for (Cars& car : cars) car.price = raisedPrice(car.price, percentage);
}

// Returns the first match, or -1 for an unknown name. Callers must test for that before casting to
// size_t, where -1 would turn into a huge index.
int MainMenuManager::GetCarIndex(const std::string& name) const {
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i].carName == name) return static_cast<int>(i);
    return -1;
}

// Maps a value to a bar fill from 0 to 1: speed 13.5 in the range 9 to 18 gives 4.5 / 9 = 0.5, and
// speed 20 is cut to 1. The two ends must differ, or the division has a zero divisor.
float MainMenuManager::NormalizeValue(float value, float min, float max) {
    return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

void MainMenuManager::FillCarProgressData(float speed, float rotate, float health, float damage) {
    setFill(speedProgressBar, NormalizeValue(speed, kSpeedRange.min, kSpeedRange.max));
    setFill(rotateProgressBar, NormalizeValue(rotate, kRotateRange.min, kRotateRange.max));
    setFill(healthProgressBar, NormalizeValue(health, kHealthRange.min, kHealthRange.max));
    setFill(damageProgressBar, NormalizeValue(damage, kDamageRange.min, kDamageRange.max));
}

void MainMenuManager::FillCarPriceData(int neededVideos, int price) {
    setText(neededAdsCounterText, neededVideos);
    setText(carPriceText, price);
}

// The balance is read from the store on each call and not cached, so the label has to be refreshed
// after every change to the coins.
void MainMenuManager::UpdateCoinsText() { setText(coinsText, runtime().store().getInt(store_keys::kMoney)); }

// The first model still standing: two picks in one frame must not leave the first pick behind.
void MainMenuManager::removeFirstChild(engine::SceneObject* pedestal) {
    if (!pedestal) return;
    for (auto& child : pedestal->children())
        if (!child->pendingDestroy()) {
            // The model is found by its place among the children, not by its type. Any other
            // object parented to the pedestal ahead of it would be destroyed instead.
            runtime().destroy(*child);
            return;
        }
}

// A copy of the template at `path` standing on the pedestal, or nullptr when there is none.
engine::SceneObject* MainMenuManager::spawnOnPedestal(engine::SceneObject& pedestal, const std::string& path) {
    if (!runtime().resources().exists(path)) return nullptr;
    engine::SceneObject* original = runtime().resources().loadTemplate(path);
    if (!original) return nullptr;
    engine::SceneObject& copy = runtime().instantiate(*original, &pedestal);
    // The local pose is cleared so that whatever offset or turn the template was saved with does
    // not shift the model on the pedestal.
    copy.transform().setLocalPosition({0, 0, 0});
    copy.transform().setLocalRotation(engine::Quat{1, 0, 0, 0});
    return &copy;
}

// Shared by menu entry, a tile tap, a completed purchase and the closing of the list. The old
// model goes before the new one is looked up, so a name without a template leaves the pedestal
// empty, with currentCarName changed but Gen and the price display as they were.
void MainMenuManager::CarItemButtonCicked(const std::string& carName) {
    // 1-2.
    currentCarName = carName;
    engine::SceneObject* pedestal = playerCarParentTrans.get();
    removeFirstChild(pedestal);
    // 3-4. A display model: no driving, its wheels spin.
    engine::SceneObject* copy = nullptr;
    // The name may come from the store, so it is checked before it becomes part of a resource
    // path.
    if (pedestal && engine::Resources::isSafeName(carName))
        copy = spawnOnPedestal(*pedestal, resource_folders::kCars + carName);
    if (!copy) {
        engine::log().warning("Car prefab '{}' not found in Resources/Cars/", carName);
        return;
    }
    // This is the car's own animator; the spawn animation below belongs to the pedestal.
    if (auto* animator = copy->getComponent<engine::Animator>()) animator->setEnabled(false);
    if (auto* car = copy->getComponent<ZelkCar>()) car->setEnabled(false);
    for (Rot* r : copy->getComponentsInChildren<Rot>(true)) r->setEnabled(true);
    // A display car touches nothing: the old model still stands here until the end of the frame,
    // and contact damage would reach even the disabled vehicle actor and remove the new car.
    for (engine::Collider* c : copy->getComponentsInChildren<engine::Collider>(true)) c->setEnabled(false);
    // 5.
    if (auto* animator = pedestal->getComponent<engine::Animator>()) animator->play(kSpawnState, 0, 0);
    // 6-7. Every car shown hands its stats to the race, owned or not.
    const int i = GetCarIndex(carName);
    // A model without a catalogue entry stays on show, but there are no stats to hand over, so Gen
    // keeps those of the car before it.
    if (i < 0) {
        engine::log().warning("Car '{}' is not in the garage catalogue", carName);
        return;
    }
    Cars& car = cars[static_cast<size_t>(i)];
    FillCarProgressData(car.speed, car.rotateSpeed, car.health, car.damage);
    Gen::playerCarSpeed = car.speed;
    Gen::playerCarRotateSpeed = car.rotateSpeed;
    Gen::playerCarHealth = car.health;
    Gen::playerCarDamage = car.damage;
    // 8-10. Only an owned car becomes the choice.
    if (runtime().store().getInt(carName) == 1) car.opened = true;
    // Ownership has two sources: the entry's flag and a 1 stored under the car's own name. The
    // line above folds the second into the first, which is how a car bought in an earlier session
    // opens.
    if (car.opened) {
        Gen::carName = carName;
        setActiveIf(carPriceButtonsObj, false);
        currentOpendCarName = carName;
    } else {
        // A locked car leaves Gen::carName and currentOpendCarName at the last owned car, while
        // the stats in Gen are already those of the locked one. Closing the list shows the owned
        // car again and thereby restores its stats.
        FillCarPriceData(car.neededVideosToUnlock, car.price);
        setActiveIf(carPriceButtonsObj, true);
    }
}

// Buys the car last picked, not the last owned one. The order matters: check the balance, save,
// and only then change the entry and the display, so a failed save leaves nothing to undo.
void MainMenuManager::BuyCarButtonClicked() {
    const int i = GetCarIndex(currentCarName);
    if (i < 0) return;
    Cars& car = cars[static_cast<size_t>(i)];
    engine::KeyValueStore& store = runtime().store();
    // The balance as it stands at the press.
    const int money = store.getInt(store_keys::kMoney);
    // An exact balance is enough: 500 coins buy a car priced 500 and leave 0.
    if (money < car.price) {
        setActiveIf(notEnougpMessage, true);
        return;
    }
    // The coins and the car change together or not at all; "PlayerCar" stays as it was: only
    // closing the car list writes it.
    engine::StoreBatch purchase;
    // The ownership key is the car's name, the same key CarItemButtonCicked reads. With 1500 coins
    // and a price of 1200 the batch writes a balance of 300 and a 1 for the car.
    purchase.setInt(store_keys::kMoney, saturating::subtract(money, car.price)).setInt(currentCarName, 1);
    if (!store.commit(purchase)) {
        engine::log().error("Buying {} could not be saved: the coins and the car stay as they were", currentCarName);
        return;
    }
    car.opened = true;
    UpdateCoinsText();
    // Picking the car again now takes the owned branch: it hides the price, sets Gen::carName and
    // makes this the car that closing the list returns to.
    CarItemButtonCicked(currentCarName);
}

// Falls back to the last owned car shown, so a locked car that was merely looked at is neither
// raced nor stored.
void MainMenuManager::CarsXButtonClicked() {
    CarItemButtonCicked(currentOpendCarName);
    runtime().store().setString(store_keys::kPlayerCar, currentOpendCarName);
}

// Ownership is refreshed first, then the tiles are rebuilt. Without a camera the view stays where
// it is, but the list is still filled.
void MainMenuManager::CarSelectionButtonClikced() {
    openStoredFlags();
    if (auto* camera = MainMenuCameraSwitchManager::instance.get()) camera->MoveToCar();
    FillMyCarsScrollView();
}

void MainMenuManager::PlayerSelectionButtonClikced() {
    openStoredFlags();
    if (auto* camera = MainMenuCameraSwitchManager::instance.get()) camera->MoveToPlayer();
    FillMyPlayersScrollView();
}

// destroy() takes effect at the end of the frame, so the old tiles are still children while the
// new ones are added in the same call.
void MainMenuManager::clearChildren(engine::SceneObject& parent) {
    for (auto& child : parent.children()) runtime().destroy(*child);
}

// Rebuilds the list from the catalogue, one tile per entry in catalogue order. If the container or
// the tile template is unassigned, it returns before clearing anything.
void MainMenuManager::FillMyCarsScrollView() {
    if (!carsScrollsContainer || !carsButtonItem) return;
    clearChildren(*carsScrollsContainer);
    for (const Cars& car : cars) {
        engine::SceneObject& tile = runtime().instantiate(*carsButtonItem, carsScrollsContainer.get());
        if (auto* item = tile.getComponent<CarItemButtonManager>()) {
            // The name goes in first because FillMySprite picks the sprite by it.
            item->carName = car.carName;
            item->FillMySprite();
        }
    }
}

void MainMenuManager::FillMyPlayersScrollView() {
    if (!playersScrollsContainer || !playersButtonItem) return;
    clearChildren(*playersScrollsContainer);
    for (const Players& player : players) {
        engine::SceneObject& tile = runtime().instantiate(*playersButtonItem, playersScrollsContainer.get());
        if (auto* item = tile.getComponent<PlayerItemButtonManager>()) {
            item->playerName = player.playerName;
            item->FillMySprite();
        }
    }
}

// Climbs three parents from the character list's container and takes the child at index 3 there.
// It depends on that exact nesting; if the chain ends early the result is null, which the caller
// tests for.
engine::SceneObject* MainMenuManager::lockedMarker() const {
    engine::SceneObject* node = playersScrollsContainer.get();
    for (int up = 0; up < 3 && node; ++up) node = node->parent();
    return node ? node->child(kLockedMarkerChild) : nullptr;
}

// A name that is not in the catalogue counts as locked.
bool MainMenuManager::IsPlayerOpened(const std::string& name) const {
    for (const Players& p : players)
        if (p.playerName == name) return p.opened;
    return false;
}

// A locked character is still put on the pedestal for viewing, but only an owned one reaches the
// store and Gen. Gen::playerName thus stays at the last owned pick, which closing the list relies
// on.
void MainMenuManager::PlayerItemButtonCicked(const std::string& playerName) {
    // 1-2. A missing character template shows nothing and says nothing.
    engine::SceneObject* pedestal = playerParentTrans.get();
    removeFirstChild(pedestal);
    if (pedestal && engine::Resources::isSafeName(playerName))
        if (engine::SceneObject* copy = spawnOnPedestal(*pedestal, resource_folders::kPlayers + playerName))
            if (playerName == store_keys::kMonkey) copy->transform().setLocalPosition({0, 0, kMonkeyStandZ});
    engine::SceneObject* marker = lockedMarker();
    // 3-4.
    if (IsPlayerOpened(playerName)) {
        // Unlike a car, which a tap does not store, an owned character is saved as soon as it is
        // picked.
        runtime().store().setString(store_keys::kPlayerName, playerName);
        Gen::playerName = playerName;
        if (marker) marker->setActive(false);
    } else {
        // Any locked character starts the message, not only the monkey, and so does a stored
        // character that is locked at menu entry.
        startRoutine(ShowMonkeyMessage());
        if (marker) marker->setActive(true);
    }
}

// Picks the last owned character again, which replaces a locked one on the pedestal and switches
// the locked marker off.
void MainMenuManager::PlayersMenuXButtonClicked() { PlayerItemButtonCicked(Gen::playerName); }

// Counted from the pick, the message appears after 2 seconds and disappears after 5, since the
// second wait starts when the first ends.
engine::Routine MainMenuManager::ShowMonkeyMessage() {
    co_await engine::waitSeconds(kMonkeyMessageDelay);
    setActiveIf(monekyMessageObj, true);
    co_await engine::waitSeconds(kMonkeyMessageShown);
    setActiveIf(monekyMessageObj, false);
}

void MainMenuManager::MissionsButtonClicked() {
    // 1.
    if (MissionsDB* db = MissionsDB::instance.get()) db->LoadAllMissionProgress();
    else engine::log().warning("No mission catalogue: the carousel shows the progress as last loaded");
    // 2-3.
    if (auto* camera = MainMenuCameraSwitchManager::instance.get()) camera->MoveToMissions();
    // Both pedestals are hidden at once, while the carousel follows only after the delay, so
    // neither model is in view during the glide.
    setActiveIf(playerParentTrans, false);
    setActiveIf(playerCarParentTrans, false);
    // 4. The pedestal's spawn animation may have left it mid-scale.
    if (engine::SceneObject* pedestal = playerCarParentTrans.get()) {
        // The animator is off while the scale is written and goes back on afterwards, ready for
        // the next spawn animation. A pedestal without an animator just gets its scale reset.
        auto* animator = pedestal->getComponent<engine::Animator>();
        if (animator) animator->setEnabled(false);
        pedestal->transform().setLocalScale({1, 1, 1});
        if (animator) animator->setEnabled(true);
    }
    // 5.
    invoke(kActivateCarousel, kCarouselDelay);
}

// Reached through the delayed call from MissionsButtonClicked. The object is switched on before
// its carousel is told to activate; without that component it is merely switched on.
void MainMenuManager::AcitvateMissionsSelectionMenu() {
    if (!missionsSelectionObj) return;
    missionsSelectionObj->setActive(true);
    if (auto* carousel = missionsSelectionObj->getComponent<MissionsSelectionMenuManager>())
        carousel->ActivateMyBillbaordParent();
}

}  // namespace Quorvath
