#include "game/race/ZelkGameController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/math/Angles.hpp"
#include "engine/math/Euler.hpp"
#include "engine/math/Rounding.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/Slider.hpp"
#include "game/missions/GameOverMissionsMenuManager.hpp"
#include "game/race/CarDistanceCalculator.hpp"
#include "game/race/Gen.hpp"
#include "game/race/RunControllerUi.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkShop.hpp"
#include "game/race/ZelkSpawnAroundObject.hpp"
#include "game/race/ZelkSpawnOnPoints.hpp"
#include "game/services/AdsManager.hpp"
#include "game/street/FlyManager.hpp"
#include "game/street/MissileManager.hpp"
#include "platform/analytics/Analytics.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkGameController);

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

// Children of the game-over canvas, by path under it.
constexpr const char* kBase = "Base";
constexpr const char* kFreeModeMenu1 = "Base/Free Mode Menu 1";
constexpr const char* kFreeModeCoinsText = "Base/Free Mode Menu 1/Current Coins Icon/Text";
constexpr const char* kMissionsCoinsText = "Base/Game Over Missions Menu 1/Current Coins Icon/Text";
constexpr const char* kBalanceText = "Base/Coins BG/Coins Text";
constexpr const char* kCurrentDistanceText = "Base/Free Mode Menu 2/Current Distance Text";
constexpr const char* kHighDistanceText = "Base/Free Mode Menu 2/High Distance Text";

constexpr const char* kHorizontalAxis = "Horizontal";
constexpr const char* kVerticalAxis = "Vertical";
constexpr const char* kWheelChild = "Wheel";
constexpr const char* kAnalyticsCarUsed = "car_used";
constexpr const char* kAnalyticsPlayerUsed = "player_used";
constexpr const char* kAnalyticsLanguage = "language_selected";
constexpr const char* kAnalyticsRewardAdClicked = "reward_ad_clicked";

constexpr float kCountUpSeconds = 0.2f;
constexpr int kWatchAdMultiplier = 5;

constexpr int kFreeMode = 0;
constexpr int kMissionsMode = 1;

void setActiveIf(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}

// The label of a power-up button: the first child of its first child.
engine::SceneObject* countLabel(engine::SceneObject& button) {
    engine::SceneObject* first = button.child(0);
    return first ? first->child(0) : nullptr;
}

}  // namespace

// ---- scene entry and run start --------------------------------------------------------------

void ZelkGameController::created() {
    Gen::gamePlayCounter += 1;
    runtime().setTimeScale(1);
    if (Gen::weather == 1) setActiveIf(rainObj, true);

    ZelkShop* shop = shopMenu.get();
    if (!shop) return;
    shop->currentItem = runtime().store().getInt(shop->currentPlayerprefs, shop->currentItem);

    if (outlawFlag) {
        playerObject = loadCarTemplate();
        setActiveIf(gameCanvas, true);
        // Free runs pay one coin a second whatever the scene says.
        if (Gen::GameMode == kFreeMode) scorePerSecond = 1;
        StartGame();
        return;
    }

    if (shop->currentItem < 0 || shop->currentItem >= static_cast<int>(shop->items.size())) {
        engine::log().error("Shop item {} does not exist; the run waits without a car", shop->currentItem);
        playerObject.reset();
        return;
    }
    engine::SceneObject* icon = shop->items[static_cast<size_t>(shop->currentItem)].itemIcon.get();
    playerObject = icon ? icon->getComponent<ZelkCar>() : nullptr;
}

ZelkCar* ZelkGameController::loadCarTemplate() {
    if (!engine::Resources::isSafeName(Gen::carName)) {
        engine::log().error("Car name \"{}\" is not a valid resource name", Gen::carName);
        return nullptr;
    }
    engine::SceneObject* car = runtime().resources().loadTemplate(kCarPrefabsFolder + Gen::carName);
    if (!car) return nullptr;
    ZelkCar* actor = car->getComponent<ZelkCar>();
    if (!actor) engine::log().error("Car template \"{}{}\" has no ZelkCar", kCarPrefabsFolder, Gen::carName);
    return actor;
}

void ZelkGameController::StartGame() {
    if (ZelkCar* car = playerObject.get()) {
        engine::SceneObject& copy = runtime().instantiate(car->object());
        copy.setTag(kPlayerTag);
        playerObject = copy.getComponent<ZelkCar>();
    }

    logAnalytics(kAnalyticsCarUsed, "car_name", Gen::carName);
    logAnalytics(kAnalyticsPlayerUsed, "player_name", Gen::playerName);
    logAnalytics(kAnalyticsLanguage, "language_code", selectedLocaleCode());
    engine::log().info("{}", kStartGameLogLine);

    if (auto* around = object().getComponent<ZelkSpawnAroundObject>()) around->isSpawning = true;
    if (auto* points = object().getComponent<ZelkSpawnOnPoints>()) points->isSpawning = true;

    setActiveIf(gameCanvas, true);
    if (auto* effect = readyGoEffect.get()) runtime().instantiate(*effect);
    gameStarted = true;

    if (scorePerSecond >= 1) invokeRepeating("ScorePerSecond", startDelay, 1);

    auto* input = runtime().service<engine::Input>();
    if (auto* wheel = steeringWheel.get(); wheel && input && input->mobilePlatform())
        wheel->object().setActive(true);
}

void ZelkGameController::start() {
    ChangeScore(0);

    if (auto* shop = shopMenu.get()) shop->object().setActive(false);
    setActiveIf(gameOverCanvas, false);
    setActiveIf(pauseCanvas, false);
    if (!outlawFlag) setActiveIf(gameCanvas, false);

    highScore = runtime().store().getInt(highScoreKey(), 0);

    if (auto* sound = runtime().findWithTag(soundSourceTag)) soundSource = sound;
    if (auto* wheel = steeringWheel.get()) wheel->object().setActive(false);

    grantRewardedPowerUps();
}

std::string ZelkGameController::highScoreKey() const { return runtime().activeSceneName() + kHighScoreSuffix; }

// Charges granted by rewards are consumed here: the run gets exactly the stored count.
void ZelkGameController::grantRewardedPowerUps() {
    struct Grant {
        const char* key;
        int ZelkGameController::*count;
        void (ZelkGameController::*activate)();
        engine::Ref<engine::SceneObject> ZelkGameController::*button;
    };
    static constexpr Grant kGrants[] = {
        {kRocketsRewardKey, &ZelkGameController::missileCount, &ZelkGameController::ActivateMissileButton,
         &ZelkGameController::missileButton},
        {kMinesRewardKey, &ZelkGameController::mineCount, &ZelkGameController::ActivateMineButton,
         &ZelkGameController::mineButton},
        {kNitroRewardKey, &ZelkGameController::nosCount, &ZelkGameController::ActivateNosButton,
         &ZelkGameController::nosButton},
    };
    auto& store = runtime().store();
    for (const Grant& g : kGrants) {
        const int stored = store.getInt(g.key, 0);
        if (stored < 1) continue;
        this->*g.count = stored - 1;
        (this->*g.activate)();
        store.setInt(g.key, 0);
        showCount(this->*g.button, this->*g.count);
    }
}

// ---- input, steering, camera follow ----------------------------------------------------------

void ZelkGameController::frame() {
    if (!gameStarted) return;
    if (startDelay > 0) {
        startDelay -= runtime().time().deltaTime;
        return;
    }
    auto* input = runtime().service<engine::Input>();
    if (!input) return;

    if (isGameOver) {
        if (input->buttonDown(confirmButton)) Restart();
        if (input->buttonDown(pauseButton)) MainMenu();
        return;
    }

    if (playerObject) steer(*input);
    if (input->buttonDown(pauseButton)) {
        if (isPaused) Unpause();
        else Pause(true);
    }
}

void ZelkGameController::steer(engine::Input& input) {
    ZelkCar& car = *playerObject;
    if (input.mobilePlatform()) {
        engine::Slider* wheel = steeringWheel.get();
        if (wheel && wheel->object().activeInHierarchy()) {
            if (input.pointerHeld()) {
                playerDirection = wheel->value();
            } else {
                playerDirection = 0;
                wheel->setValue(0);
            }
            engine::SceneObject& wheelImage =
                engine::require(wheel->object().childNamed(kWheelChild), "steering wheel child \"Wheel\"");
            wheelImage.transform().setEulerAngles({0, 0, -100 * playerDirection});
        } else if (input.pointerHeld()) {
            auto* screen = runtime().service<engine::Screen>();
            const float half = screen ? static_cast<float>(screen->width()) / 2 : 0;
            // Exactly on the middle column steers left.
            playerDirection = input.pointerPosition().x > half ? 1.0f : -1.0f;
        } else {
            playerDirection = 0;
        }
    } else if (directionalControls) {
        const engine::Vec3 p = car.transform().position();
        // The target's height is the car's height added to itself, as the game has always done.
        car.targetPosition = {p.x + 5 * input.axis(kHorizontalAxis), p.y + p.y, p.z + 5 * input.axis(kVerticalAxis)};
    } else {
        playerDirection = input.axis(kHorizontalAxis);
    }
    car.Rotate(playerDirection);
}

void ZelkGameController::lateFrame() {
    ZelkCar* car = playerObject.get();
    if (!car) return;
    if (cameraHolder) followWithCamera(*car);
    if (groundObject) followWithGround(*car);
}

void ZelkGameController::followWithCamera(ZelkCar& car) {
    engine::Transform& rig = cameraHolder->transform();
    rig.setPosition(car.transform().position());
    if (cameraRotate <= 0) return;
    const float a = rig.eulerAngles().y;
    const float b = car.transform().eulerAngles().y;
    const float t = std::clamp(runtime().time().deltaTime * cameraRotate, 0.0f, 1.0f);
    // The shorter way round, and the rig keeps no pitch or roll.
    rig.setEulerAngles({0, engine::lerpAngle(a, b, t), 0});
}

void ZelkGameController::followWithGround(ZelkCar& car) {
    const engine::Vec3 p = car.transform().position();
    groundObject->transform().setPosition(p);
    RunControllerUi::setMainTextureOffset(*groundObject, {p.x * groundTextureSpeed, p.z * groundTextureSpeed});
}

// ---- score, health, pause ----------------------------------------------------------------------

void ZelkGameController::ScorePerSecond() { ChangeScore(scorePerSecond); }

void ZelkGameController::ChangeScore(int changeValue) {
    if (Gen::playerDieFlag) return;
    score += changeValue;
    if (auto* text = scoreText.get()) {
        RunControllerUi::setText(*text, std::to_string(score));
        RunControllerUi::playAnimation(*text);
    }
}

void ZelkGameController::ChangeHealth(float changeValue) {
    if (auto* car = playerObject.get()) car->ChangeHealth(changeValue);
}

void ZelkGameController::Pause(bool showMenu) {
    isPaused = true;
    runtime().setTimeScale(0);
    if (showMenu) {
        setActiveIf(pauseCanvas, true);
        setActiveIf(gameCanvas, false);
    }
}

void ZelkGameController::Unpause() {
    isPaused = false;
    runtime().setTimeScale(1);
    setActiveIf(pauseCanvas, false);
    setActiveIf(gameCanvas, true);
}

void ZelkGameController::Restart() {
    Gen::ResetMe();
    runtime().loadScene(runtime().activeSceneName());
}

void ZelkGameController::MainMenu() { runtime().loadScene(mainMenuLevelName); }

// ---- power-up charges --------------------------------------------------------------------------

void ZelkGameController::showCount(const engine::Ref<engine::SceneObject>& button, int count) {
    engine::SceneObject* b = button.get();
    if (!b) return;
    if (auto* label = countLabel(*b)) RunControllerUi::setText(*label, std::to_string(count));
    else engine::log().error("Power-up button \"{}\" has no count label", b->path());
}

void ZelkGameController::ActivateNosButton() {
    nosCount += 1;
    setActiveIf(nosButton, true);
    showCount(nosButton, nosCount);
}

void ZelkGameController::ActivateMineButton() {
    mineCount += 1;
    showCount(mineButton, mineCount);
    setActiveIf(mineButton, true);
}

void ZelkGameController::ActivateMissileButton() {
    missileCount += 1;
    if (missileButton && missileButton->activeSelf()) {
        showCount(missileButton, missileCount);
        return;
    }
    showCount(missileButton, missileCount);
    setActiveIf(missileButton, true);
    mountMissile();
}

// The missile sits on the car's mount point (second child, its first child), level and
// pointing along the world's forward axis whatever the car's heading.
void ZelkGameController::mountMissile() {
    engine::SceneObject* model = missileObestacle.get();
    if (!model) return;
    engine::SceneObject* player = runtime().findWithTag(kPlayerTag);
    if (!player) {
        engine::log().error("No object tagged \"{}\" to mount the missile on", kPlayerTag);
        return;
    }
    engine::SceneObject* second = player->child(1);
    engine::SceneObject* mount = second ? second->child(0) : nullptr;
    if (!mount) {
        engine::log().error("Car \"{}\" has no missile mount point", player->path());
        return;
    }
    engine::SceneObject& copy = runtime().instantiate(*model, mount);
    copy.transform().setLocalEulerAngles({0, 0, 0});
    copy.transform().setEulerAngles({0, 0, 0});
}

void ZelkGameController::ActivateWings() {
    FlyManager* wings = FlyManager::instance.get();
    if (!wings) {
        engine::log().warning("FlyManager missing: the wings are skipped");
        return;
    }
    wings->InstantiateAndScaleWings();
}

// ---- power-up buttons ----------------------------------------------------------------------------

void ZelkGameController::spendCharge(int& count, const engine::Ref<engine::SceneObject>& button) {
    count -= 1;
    showCount(button, count);
}

bool ZelkGameController::hideWhenSpent(int& count, const engine::Ref<engine::SceneObject>& button) {
    if (count > 0) return false;
    count = 0;
    setActiveIf(button, false);
    return true;
}

void ZelkGameController::NosButtonClicked() {
    // Every press boosts on its own: two presses within the boost make the car four times as fast.
    startRoutine(NitroBoost());
    spendCharge(nosCount, nosButton);
    hideWhenSpent(nosCount, nosButton);
}

engine::Routine ZelkGameController::NitroBoost() {
    engine::Ref<ZelkCar> car = playerObject;
    if (car) car->speed *= 2;
    co_await engine::waitSeconds(kNitroSeconds);
    // Halves whatever the speed is by now, so overlapping boosts unwind one by one.
    if (car) car->speed /= 2;
}

void ZelkGameController::MinButtonClicked() {
    spendCharge(mineCount, mineButton);
    if (engine::SceneObject* mine = mineObestacle.get()) {
        if (engine::SceneObject* player = runtime().findWithTag(kPlayerTag)) {
            // On the street under the car, whatever its height; the car drives on and leaves it behind.
            const engine::Vec3 p = player->transform().position();
            runtime().instantiate(*mine, {p.x, 0, p.z}, engine::Quat{1, 0, 0, 0});
        } else {
            engine::log().error("No object tagged \"{}\" to drop the mine from", kPlayerTag);
        }
    }
    hideWhenSpent(mineCount, mineButton);
}

void ZelkGameController::MissileButtonClicked() {
    spendCharge(missileCount, missileButton);
    if (MissileManager* missile = MissileManager::instance.get()) missile->FireMissile();
    else engine::log().warning("MissileManager missing: no missile is fired");
    if (hideWhenSpent(missileCount, missileButton)) return;
    engine::log().info("{}", kMissileButtonClickedLogLine);
    // The next shot's missile.
    mountMissile();
}

void ZelkGameController::DeActivateMissileButton() { setActiveIf(missileButton, false); }

// ---- game over ---------------------------------------------------------------------------------

engine::SceneObject* ZelkGameController::gameOverChild(const char* path) const {
    engine::SceneObject* canvas = gameOverCanvas.get();
    return canvas ? canvas->find(path) : nullptr;
}

void ZelkGameController::showGameOverText(const char* path, int value) {
    if (engine::SceneObject* label = gameOverChild(path)) RunControllerUi::setText(*label, std::to_string(value));
    else if (gameOverCanvas) engine::log().error("Game-over canvas has no \"{}\"", path);
}

engine::Routine ZelkGameController::GameOver(float delay) {
    isGameOver = true;
    // Real time: the endings slow the game down, the screen comes on time anyway.
    co_await engine::waitRealSeconds(std::isfinite(delay) && delay > 0 ? delay : 0.0);

    setActiveIf(pauseCanvas, false);
    setActiveIf(gameCanvas, false);
    const int balance = runtime().store().getInt(moneyPlayerPrefs, 0);
    if (!gameOverCanvas) co_return;
    gameOverCanvas->setActive(true);

    if (Gen::GameMode == kMissionsMode) {
        if (engine::SceneObject* second = gameOverCanvas->child(1))
            if (engine::SceneObject* panel = second->child(1)) panel->setActive(false);
        showMissionsMenu();
        co_await engine::nextFrame();
    }

    if (score > highScore) {
        highScore = score;
        runtime().store().setInt(highScoreKey(), score);
    }
    if (auto* sound = soundSource.get(); sound && soundGameOver) {
        if (!RunControllerUi::playOneShot(*sound, soundGameOver))
            engine::log().error("\"{}\" has no audio source for the game-over sound", sound->path());
    }
    showGameOverText(kFreeModeCoinsText, score);
    // While a collect counts up it owns the balance label; a later screen must not show the
    // balance from before the run's coins were banked.
    if (!collectStarted_ || collectBanked_) showGameOverText(kBalanceText, balance);
}

// A second "GameOver" shows the missions screen again, which recomputes its coin figure from
// the run; coins an ad granted on the first screen must survive that.
void ZelkGameController::showMissionsMenu() {
    GameOverMissionsMenuManager* menu = GameOverMissionsMenuManager::instance.get();
    if (!menu) {
        engine::log().warning("GameOverMissionsMenuManager missing: the missions end-of-run menu is skipped");
        return;
    }
    const int shownBefore = menu->currentScore;
    menu->ShowGameOverMenu();
    if (missionsMenuShown_ && menu->currentScore < shownBefore) {
        menu->currentScore = shownBefore;
        menu->UpdateCurrentScoreAfterRewarddedVideo();
    }
    missionsMenuShown_ = true;
}

void ZelkGameController::GameOverContinuButtonClicked() {
    // The run's coins are banked once, however often the screen comes back.
    if (collectStarted_) return;
    collectStarted_ = true;
    if (engine::SceneObject* panel = gameOverChild(kFreeModeMenu1)) panel->setActive(false);
    startRoutine(CollectCoins());
}

engine::Routine ZelkGameController::CollectCoins() {
    auto& store = runtime().store();
    const int start = store.getInt(moneyPlayerPrefs, 0);
    const int total = start + score;
    co_await engine::waitRealSeconds(0.2);

    engine::Ref<engine::SceneObject> counter;
    if (engine::SceneObject* effect = runtime().resources().loadTemplate(kMoneyCounterPath)) {
        counter = &runtime().instantiate(*effect);
        if (score == 0) RunControllerUi::setMuted(*counter, true);
    } else {
        engine::log().error("\"{}\" is missing: the coins are counted without the effect", kMoneyCounterPath);
    }

    float elapsed = 0;
    do {
        elapsed += runtime().time().unscaledDeltaTime;
        const float t = std::min(elapsed / kCountUpSeconds, 1.0f);
        const float shown = static_cast<float>(start) + static_cast<float>(total - start) * t;
        showGameOverText(kBalanceText, engine::roundHalfEven(shown));
        co_await engine::nextFrame();
    } while (elapsed < kCountUpSeconds);

    if (counter && !RunControllerUi::playClipAt(runtime(), *counter, kCashRegisterPath))
        engine::log().error("\"{}\" could not play on the money counter", kCashRegisterPath);
    co_await engine::waitRealSeconds(0.5);

    if (counter) runtime().destroy(*counter);
    showGameOverText(kBalanceText, total);
    co_await engine::waitRealSeconds(0.2);

    if (engine::SceneObject* base = gameOverChild(kBase))
        if (engine::SceneObject* panel = base->child(2)) panel->setActive(true);
    showDistances();
    bankCollectedCoins();
}

void ZelkGameController::showDistances() {
    int distance = 0;
    if (CarDistanceCalculator* calc = CarDistanceCalculator::instance.get()) distance = calc->GetLevelTotalDistance();
    else engine::log().warning("CarDistanceCalculator missing: the run's distance shows 0");
    // Read after the tracker raised it, so a new best shows this run's number.
    const int best = runtime().store().getInt(CarDistanceCalculator::kHighDistanceKey, 0);
    localStringCurrentDistance.setArguments({distance});
    localStringCurrentDistance.onChanged([this](const std::string& v) { UpdateCurrentDistanceText(v); });
    localStringHighDistance.setArguments({best});
    localStringHighDistance.onChanged([this](const std::string& v) { UpdateMissionHighDistanceText(v); });
}

// Adds the run's coins to the balance as it stands now, so coins granted elsewhere while the
// count-up ran are kept, and a coin reward that replaced the run's coins is what gets banked.
void ZelkGameController::bankCollectedCoins() {
    if (!collectStarted_ || collectBanked_) return;
    collectBanked_ = true;
    auto& store = runtime().store();
    const int balance = store.getInt(moneyPlayerPrefs, 0) + score;
    store.setInt(moneyPlayerPrefs, balance);
    showGameOverText(kBalanceText, balance);
}

void ZelkGameController::destroyed() {
    // Leaving the scene during the count-up still banks what the player collected.
    bankCollectedCoins();
}

void ZelkGameController::UpdateCurrentDistanceText(const std::string& value) {
    if (engine::SceneObject* label = gameOverChild(kCurrentDistanceText)) RunControllerUi::setText(*label, value);
}

void ZelkGameController::UpdateMissionHighDistanceText(const std::string& value) {
    if (engine::SceneObject* label = gameOverChild(kHighDistanceText)) RunControllerUi::setText(*label, value);
}

// ---- rewarded ad ---------------------------------------------------------------------------------

void ZelkGameController::WatchAdButtonClicked() {
    logAnalytics(kAnalyticsRewardAdClicked, "source", "game_play");
    int shown = score;
    if (Gen::GameMode == kMissionsMode) {
        if (GameOverMissionsMenuManager* menu = GameOverMissionsMenuManager::instance.get()) shown = menu->currentScore;
        else engine::log().warning("GameOverMissionsMenuManager missing: the ad offers five times the run's coins");
    }
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) {
        engine::log().warning("AdsManager missing: the rewarded ad is skipped");
        return;
    }
    ads->ShowRewardedAd(kWatchAdMultiplier * shown);
}

void ZelkGameController::UpdateCoinsAfterReward() {
    showGameOverText(Gen::GameMode == kMissionsMode ? kMissionsCoinsText : kFreeModeCoinsText, score);
}

std::string ZelkGameController::selectedLocaleCode() const {
    if (auto* localization = runtime().service<engine::Localization>()) return localization->selectedLocale().code;
    engine::log().warning("Localization missing: the language event names the default language");
    return engine::Locale::defaults().front().code;
}

void ZelkGameController::logAnalytics(const std::string& event, const std::string& param, const std::string& value) {
    if (auto* analytics = runtime().service<platform::Analytics>()) analytics->logEvent(event, param, value);
    else engine::log().warning("Analytics missing: event \"{}\" is not logged", event);
}

}  // namespace Quorvath
