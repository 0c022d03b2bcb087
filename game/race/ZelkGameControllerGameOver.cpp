// The run controller's end of run: the game-over screen with the best score, the free-mode coin
// collection into the balance, the distances, and the rewarded-ad entry.
#include "game/race/ZelkGameController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Rounding.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/missions/GameOverMissionsMenuManager.hpp"
#include "game/race/CarDistanceCalculator.hpp"
#include "game/services/AdsManager.hpp"
#include "game/util/AudioParts.hpp"
#include "game/util/Saturating.hpp"
#include "game/util/UiParts.hpp"

namespace Quorvath {

namespace {

// Children of the game-over canvas, by path under it.
constexpr const char* kBase = "Base";
constexpr const char* kFreeModeMenu1 = "Base/Free Mode Menu 1";
constexpr const char* kFreeModeCoinsText = "Base/Free Mode Menu 1/Current Coins Icon/Text";
constexpr const char* kFreeModeWatchAdButton = "Base/Free Mode Menu 1/Watch Ad Button";
constexpr const char* kMissionsCoinsText = "Base/Game Over Missions Menu 1/Current Coins Icon/Text";
constexpr const char* kBalanceText = "Base/Coins BG/Coins Text";
constexpr const char* kCurrentDistanceText = "Base/Free Mode Menu 2/Current Distance Text";
constexpr const char* kHighDistanceText = "Base/Free Mode Menu 2/High Distance Text";

constexpr const char* kAnalyticsRewardAdClicked = "reward_ad_clicked";

constexpr float kCountUpSeconds = 0.2f;
constexpr int kWatchAdMultiplier = 5;

using ui_parts::setActiveIf;

}  // namespace

// ---- game over ---------------------------------------------------------------------------------

engine::SceneObject* ZelkGameController::gameOverChild(const char* path) const {
    engine::SceneObject* canvas = gameOverCanvas.get();
    return canvas ? canvas->find(path) : nullptr;
}

void ZelkGameController::showGameOverText(const char* path, int value) {
    if (engine::SceneObject* label = gameOverChild(path)) ui_parts::setTextOrLogError(*label, std::to_string(value));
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

    if (Gen::GameMode == game_modes::kMissions) {
        if (engine::SceneObject* second = gameOverCanvas->child(1))
            if (engine::SceneObject* panel = second->child(1)) panel->setActive(false);
        showMissionsMenu();
        co_await engine::nextFrame();
    }

    if (score > highScore) {
        highScore = score;
        runtime().store().setInt(highScoreKey(), score);
        runtime().store().save();
    }
    if (auto* sound = soundSource.get(); sound && soundGameOver) {
        if (!audio_parts::playOneShot(*sound, soundGameOver))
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
    const int total = saturating::add(start, score);
    co_await engine::waitRealSeconds(0.2);

    engine::Ref<engine::SceneObject> counter = audio_parts::spawnCounter(runtime(), kMoneyCounterPath, score == 0);

    float elapsed = 0;
    do {
        elapsed += runtime().time().unscaledDeltaTime;
        const float t = std::min(elapsed / kCountUpSeconds, 1.0f);
        const float shown = static_cast<float>(start) + static_cast<float>(saturating::subtract(total, start)) * t;
        showGameOverText(kBalanceText, engine::roundHalfEven(shown));
        co_await engine::nextFrame();
    } while (elapsed < kCountUpSeconds);

    audio_parts::ringCounter(runtime(), counter, kCashRegisterPath);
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
    const int balance = saturating::add(store.getInt(moneyPlayerPrefs, 0), score);
    store.setInt(moneyPlayerPrefs, balance);
    store.save();
    showGameOverText(kBalanceText, balance);
}

bool ZelkGameController::ClaimRunCoins() {
    if (collectStarted_) return false;
    collectStarted_ = true;
    collectBanked_ = true;
    return true;
}

void ZelkGameController::destroyed() {
    // Leaving the scene during the count-up still banks what the player collected.
    bankCollectedCoins();
}

void ZelkGameController::UpdateCurrentDistanceText(const std::string& value) {
    if (engine::SceneObject* label = gameOverChild(kCurrentDistanceText)) ui_parts::setTextOrLogError(*label, value);
}

void ZelkGameController::UpdateMissionHighDistanceText(const std::string& value) {
    if (engine::SceneObject* label = gameOverChild(kHighDistanceText)) ui_parts::setTextOrLogError(*label, value);
}

// ---- rewarded ad ---------------------------------------------------------------------------------

void ZelkGameController::WatchAdButtonClicked() {
    // The offer is five times the run's coins, once: asking again after the grant would offer
    // five times coins already multiplied.
    if (rewardedAdUsed_) return;
    logAnalytics(kAnalyticsRewardAdClicked, "source", "game_play");
    int shown = score;
    if (Gen::GameMode == game_modes::kMissions) {
        if (GameOverMissionsMenuManager* menu = GameOverMissionsMenuManager::instance.get()) shown = menu->currentScore;
        else engine::log().warning("GameOverMissionsMenuManager missing: the ad offers five times the run's coins");
    }
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) {
        engine::log().warning("AdsManager missing: the rewarded ad is skipped");
        return;
    }
    ads->ShowRewardedAd(saturating::multiply(kWatchAdMultiplier, shown));
}

void ZelkGameController::UpdateCoinsAfterReward() {
    showGameOverText(Gen::GameMode == game_modes::kMissions ? kMissionsCoinsText : kFreeModeCoinsText, score);
}

void ZelkGameController::RewardedAdUsed() {
    rewardedAdUsed_ = true;
    if (engine::SceneObject* button = gameOverChild(kFreeModeWatchAdButton)) button->setActive(false);
    if (GameOverMissionsMenuManager* menu = GameOverMissionsMenuManager::instance.get())
        if (engine::Button* button = menu->watchAdButton.get()) button->object().setActive(false);
}

}  // namespace Quorvath
