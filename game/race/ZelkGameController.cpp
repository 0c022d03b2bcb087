// The run controller's table, scene entry and run start. Steering, score and pause, the
// power-up buttons and the game over each have their own file (ZelkGameControllerSteering.cpp,
// ZelkGameControllerPowerUps.cpp, ZelkGameControllerGameOver.cpp).
#include "game/race/ZelkGameController.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Slider.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkShop.hpp"
#include "game/race/ZelkSpawnAroundObject.hpp"
#include "game/race/ZelkSpawnOnPoints.hpp"
#include "game/util/UiParts.hpp"
#include "platform/analytics/Analytics.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkGameController);

// Lookups by name match these strings, not the C++ identifiers, so a renamed member must keep its
// string or the users of that name have to change too. Note that "scorePerSecond" is the payout
// field while "ScorePerSecond" is the repeated method; they differ only in case.
void ZelkGameController::reflect(engine::TypeBuilder<ZelkGameController>& t) {
    t.field("outlawFlag", &ZelkGameController::outlawFlag)
        .field("rainObj", &ZelkGameController::rainObj)
        .field("cameraHolder", &ZelkGameController::cameraHolder)
        .field("cameraRotate", &ZelkGameController::cameraRotate)
        .field("playerObject", &ZelkGameController::playerObject)
        .field("directionalControls", &ZelkGameController::directionalControls)
        .field("groundObject", &ZelkGameController::groundObject)
        .field("groundLayer", &ZelkGameController::groundLayer)
        .field("groundTextureSpeed", &ZelkGameController::groundTextureSpeed)
        .field("startDelay", &ZelkGameController::startDelay)
        .field("readyGoEffect", &ZelkGameController::readyGoEffect)
        .field("score", &ZelkGameController::score)
        .field("scorePerSecond", &ZelkGameController::scorePerSecond)
        .field("scoreText", &ZelkGameController::scoreText)
        .field("moneyPlayerPrefs", &ZelkGameController::moneyPlayerPrefs)
        .field("shopMenu", &ZelkGameController::shopMenu)
        .field("steeringWheel", &ZelkGameController::steeringWheel)
        .field("gameCanvas", &ZelkGameController::gameCanvas)
        .field("healthCanvas", &ZelkGameController::healthCanvas)
        .field("pauseCanvas", &ZelkGameController::pauseCanvas)
        .field("gameOverCanvas", &ZelkGameController::gameOverCanvas)
        .field("mainMenuLevelName", &ZelkGameController::mainMenuLevelName)
        .field("soundGameOver", &ZelkGameController::soundGameOver)
        .field("soundSourceTag", &ZelkGameController::soundSourceTag)
        .field("confirmButton", &ZelkGameController::confirmButton)
        .field("pauseButton", &ZelkGameController::pauseButton)
        .field("localStringCurrentDistance", &ZelkGameController::localStringCurrentDistance)
        .field("localStringHighDistance", &ZelkGameController::localStringHighDistance)
        .field("nosButton", &ZelkGameController::nosButton)
        .field("mineButton", &ZelkGameController::mineButton)
        .field("mineObestacle", &ZelkGameController::mineObestacle)
        .field("missileButton", &ZelkGameController::missileButton)
        .field("missileCount", &ZelkGameController::missileCount)
        .field("missileObestacle", &ZelkGameController::missileObestacle);

    // Run state, for reads by name.
    t.readOnly("playerDirection", &ZelkGameController::playerDirection)
        .readOnly("gameStarted", &ZelkGameController::gameStarted)
        .readOnly("highScore", &ZelkGameController::highScore)
        .readOnly("isGameOver", &ZelkGameController::isGameOver)
        .readOnly("isPaused", &ZelkGameController::isPaused)
        .readOnly("nosCount", &ZelkGameController::nosCount)
        .readOnly("mineCount", &ZelkGameController::mineCount);

    // StartGame hands the string "ScorePerSecond" to invokeRepeating, and the vehicle actor
    // reaches the controller's game over through a message, so these entries are in use even where
    // no direct C++ call exists.
    t.method("StartGame", &ZelkGameController::StartGame)
        .method("ScorePerSecond", &ZelkGameController::ScorePerSecond)
        .method("ChangeScore", &ZelkGameController::ChangeScore)
        .method("ChangeHealth", &ZelkGameController::ChangeHealth)
        .method("Pause", &ZelkGameController::Pause)
        .method("Unpause", &ZelkGameController::Unpause)
        .method("ActivateNosButton", &ZelkGameController::ActivateNosButton)
        .method("ActivateMineButton", &ZelkGameController::ActivateMineButton)
        .method("ActivateMissileButton", &ZelkGameController::ActivateMissileButton)
        .method("ActivateWings", &ZelkGameController::ActivateWings)
        .method("NosButtonClicked", &ZelkGameController::NosButtonClicked)
        .method("MinButtonClicked", &ZelkGameController::MinButtonClicked)
        .method("MissileButtonClicked", &ZelkGameController::MissileButtonClicked)
        .method("DeActivateMissileButton", &ZelkGameController::DeActivateMissileButton)
        .method("GameOver", &ZelkGameController::GameOver)
        .method("GameOverContinuButtonClicked", &ZelkGameController::GameOverContinuButtonClicked)
        .method("WatchAdButtonClicked", &ZelkGameController::WatchAdButtonClicked)
        .method("UpdateCoinsAfterReward", &ZelkGameController::UpdateCoinsAfterReward);
}

namespace {

// Analytics reports group by these strings, so a changed name splits later events from earlier
// ones.
constexpr const char* kAnalyticsCarUsed = "car_used";
constexpr const char* kAnalyticsPlayerUsed = "player_used";
constexpr const char* kAnalyticsLanguage = "language_selected";

using ui_parts::setActiveIf;

}  // namespace

// ---- scene entry and run start --------------------------------------------------------------

void ZelkGameController::created() {
    Gen::gamePlayCounter += 1;
    // ZelkCar::SendGameOver changes the time scale on the runtime, not on this object, so a new
    // entry puts it back to normal speed before anything moves.
    runtime().setTimeScale(1);
    if (Gen::weather == 1) setActiveIf(rainObj, true);

    // Everything below is skipped without a shop, the outlaw start included: no car is picked and
    // StartGame is not called from here.
    ZelkShop* shop = shopMenu.get();
    if (!shop) return;
    // The value already on the shop doubles as the default, so it stays in force until a selection
    // has been stored.
    shop->currentItem = runtime().store().getInt(shop->currentPlayerprefs, shop->currentItem);

    // With outlawFlag the car is loaded by name and the run starts at once. Otherwise the car
    // comes from the selected shop item, and StartGame is left to a later call.
    if (outlawFlag) {
        playerObject = loadCarTemplate();
        setActiveIf(gameCanvas, true);
        // Free runs pay one coin a second whatever the scene says.
        if (Gen::GameMode == game_modes::kFree) scorePerSecond = 1;
        // scorePerSecond has to be settled by now, because StartGame reads it to decide whether
        // the payout timer is scheduled.
        StartGame();
        return;
    }

    // The index comes from the store and need not fit the item list, so both ends are checked:
    // with 4 items, 0 to 3 pass, while -1 or 4 clears playerObject and StartGame then skips its
    // copy step.
    if (shop->currentItem < 0 || shop->currentItem >= static_cast<int>(shop->items.size())) {
        engine::log().error("Shop item {} does not exist; the run waits without a car", shop->currentItem);
        playerObject.reset();
        return;
    }
    engine::SceneObject* icon = shop->items[static_cast<size_t>(shop->currentItem)].itemIcon.get();
    // At this point playerObject refers to the actor on the icon object, not to a car in the run;
    // StartGame makes the copy. A missing icon, or one without a ZelkCar, leaves it null.
    playerObject = icon ? icon->getComponent<ZelkCar>() : nullptr;
}

// Returns the actor on the template itself and instantiates nothing. Null covers three cases: a
// name that fails the check, a template that does not load, and a template without a ZelkCar. The
// name is checked before it is joined to the folder, so a rejected one never reaches the loader.
ZelkCar* ZelkGameController::loadCarTemplate() {
    if (!engine::Resources::isSafeName(Gen::carName)) {
        engine::log().error("Car name \"{}\" is not a valid resource name", Gen::carName);
        return nullptr;
    }
    engine::SceneObject* car = runtime().resources().loadTemplate(resource_folders::kCars + Gen::carName);
    if (!car) return nullptr;
    ZelkCar* actor = car->getComponent<ZelkCar>();
    if (!actor) engine::log().error("Car template \"{}{}\" has no ZelkCar", resource_folders::kCars, Gen::carName);
    return actor;
}

// Turns the chosen car into a live one, then opens the run: analytics, spawners, canvas, ready
// effect and payout timer. A null playerObject skips only the copy. Call it once per run, since
// each call copies whatever playerObject holds and schedules the timer again.
void ZelkGameController::StartGame() {
    if (ZelkCar* car = playerObject.get()) {
        engine::SceneObject& copy = runtime().instantiate(car->object());
        // ZelkCar tells the player from the chasers by this tag in its contact and death code, so
        // the copy gets it whatever tag its source carries.
        copy.setTag(tags::kPlayer);
        // From here playerObject means the live car. ZelkCar::ChangeHealth compares itself with
        // this reference; if it still pointed to the source, the player's own car would take the
        // chaser's spin-out path at zero health.
        playerObject = copy.getComponent<ZelkCar>();
    }

    logAnalytics(kAnalyticsCarUsed, "car_name", Gen::carName);
    logAnalytics(kAnalyticsPlayerUsed, "player_name", Gen::playerName);
    logAnalytics(kAnalyticsLanguage, "language_code", selectedLocaleCode());
    engine::log().info("{}", kStartGameLogLine);

    // Both spawners are looked up on the controller's own object, and either may be absent.
    if (auto* around = object().getComponent<ZelkSpawnAroundObject>()) around->isSpawning = true;
    if (auto* points = object().getComponent<ZelkSpawnOnPoints>()) points->isSpawning = true;

    setActiveIf(gameCanvas, true);
    if (auto* effect = readyGoEffect.get()) runtime().instantiate(*effect);
    gameStarted = true;

    // The first payout comes after startDelay and the rest follow a second apart: with a delay of
    // 3 they fall at 3, 4 and 5. A rate below 1 schedules no timer, so raising scorePerSecond
    // later does not start one.
    if (scorePerSecond >= 1) invokeRepeating("ScorePerSecond", startDelay, 1);

    auto* input = runtime().service<engine::Input>();
    if (auto* wheel = steeringWheel.get(); wheel && input && input->mobilePlatform()) wheel->object().setActive(true);
}

void ZelkGameController::start() {
    ChangeScore(0);

    if (auto* shop = shopMenu.get()) shop->object().setActive(false);
    setActiveIf(gameOverCanvas, false);
    setActiveIf(pauseCanvas, false);
    // In an outlaw run created() has already shown this canvas and begun the run, so it must stay
    // on.
    if (!outlawFlag) setActiveIf(gameCanvas, false);

    highScore = runtime().store().getInt(highScoreKey(), 0);

    // The reference is replaced only when a tagged object is found; otherwise it keeps its earlier
    // value.
    if (auto* sound = runtime().findWithTag(soundSourceTag)) soundSource = sound;
    if (auto* wheel = steeringWheel.get()) wheel->object().setActive(false);

    grantRewardedPowerUps();
}

// The scene name is part of the key, so each scene has its own record, and renaming a scene leaves
// the old record behind under the old key.
std::string ZelkGameController::highScoreKey() const {
    return runtime().activeSceneName() + store_keys::kHighScoreSuffix;
}

// Charges granted by rewards are consumed here: the run gets exactly the stored count.
void ZelkGameController::grantRewardedPowerUps() {
    // Pointers to members let one loop serve all the power-ups: a row names the store key, the
    // count to fill, the method that activates it and the button that shows the count.
    struct Grant {
        const char* key;
        int ZelkGameController::*count;
        void (ZelkGameController::*activate)();
        engine::Ref<engine::SceneObject> ZelkGameController::*button;
    };
    static constexpr Grant kGrants[] = {
        {store_keys::kRocketsReward, &ZelkGameController::missileCount, &ZelkGameController::ActivateMissileButton,
         &ZelkGameController::missileButton},
        {store_keys::kMinesReward, &ZelkGameController::mineCount, &ZelkGameController::ActivateMineButton,
         &ZelkGameController::mineButton},
        {store_keys::kNitroReward, &ZelkGameController::nosCount, &ZelkGameController::ActivateNosButton,
         &ZelkGameController::nosButton},
    };
    auto& store = runtime().store();
    for (const Grant& g : kGrants) {
        const int stored = store.getInt(g.key, 0);
        // An absent key reads as 0 and is skipped here, which leaves the count as the scene set
        // it.
        if (stored < 1) continue;
        // The count goes in one short because the activate call that follows accounts for the last
        // charge: with 3 stored, the field holds 2 when that call begins.
        this->*g.count = stored - 1;
        (this->*g.activate)();
        // Cleared so that the next scene entry does not grant the same charges again.
        store.setInt(g.key, 0);
        showCount(this->*g.button, this->*g.count);
    }
}

// Without the service the first default locale is used, so that list must have at least one entry.
std::string ZelkGameController::selectedLocaleCode() const {
    if (auto* localization = runtime().service<engine::Localization>()) return localization->selectedLocale().code;
    engine::log().warning("Localization missing: the language event names the default language");
    return engine::Locale::defaults().front().code;
}

// A missing service costs only the event: a warning is logged and the run start carries on.
void ZelkGameController::logAnalytics(const std::string& event, const std::string& param, const std::string& value) {
    if (auto* analytics = runtime().service<platform::Analytics>()) analytics->logEvent(event, param, value);
    else engine::log().warning("Analytics missing: event \"{}\" is not logged", event);
}

}  // namespace Quorvath
