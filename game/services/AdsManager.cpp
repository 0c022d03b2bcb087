/*
 * Carries an ad from request to payout through callbacks. Creation claims the single instance and
 * starts the mediation service, whose success event creates the two ads and requests their first
 * load, so a show request before that finds no ad. A show call parks its outcome in a field, the
 * continuation for an interstitial or the coin amount for a rewarded ad, and the listener events
 * pick it up later. Display events silence the game; close and display-failure events restore it.
 * A close also requests the next load, and the reward event pays out according to the active scene
 * and game mode.
 */
#include "game/services/AdsManager.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/LogSafe.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/menu/MainMenuManager.hpp"
#include "game/missions/GameOverMissionsMenuManager.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/services/IapMessageManager.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/util/Saturating.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(AdsManager);

namespace {
constexpr const char* kInitializing = "[ADS] Initializing LevelPlay\u2026 Platform={}";
constexpr const char* kEmptyAppKey = "[ADS] Empty APP_KEY \u2014 ads will not initialize.";
constexpr const char* kNoMediation = "[ADS] No ad-mediation service: ads will not initialize.";
constexpr const char* kInitSuccess = "[ADS] LevelPlay init success.";
constexpr const char* kInitFailed = "[ADS] LevelPlay init failed: ";
constexpr const char* kTryInterstitial = "[ADS] Try show interstitial\u2026";
constexpr const char* kInterstitialNotReady = "[ADS] Interstitial not ready. Reloading\u2026";
constexpr const char* kLoadingInterstitial = "[ADS] Loading interstitial\u2026";
constexpr const char* kTryRewarded = "[ADS] Try show rewarded for {}.";
constexpr const char* kRewardedNotReady = "[ADS] Rewarded not ready. Reloading\u2026";
constexpr const char* kLoadingRewarded = "[ADS] Loading rewarded\u2026";
constexpr const char* kRewardedEvent = "[ADS] Rewarded event in scene: ";
constexpr const char* kAwardedMenu = "[ADS] Coins awarded (menu). Total: {}";
constexpr const char* kControllerMissing = "[ADS] GameController missing.";
constexpr const char* kMissionsMenuMissing = "[ADS] Missions end-of-run menu missing: the reward waits for it.";
constexpr const char* kNothingPending = "[ADS] Reward event without a pending amount: nothing granted.";
constexpr const char* kRewardGameplay = "[ADS] Reward gameplay: +{}, total score: {}";
}  // namespace

void AdsManager::reflect(engine::TypeBuilder<AdsManager>& t) {
    t.field("pauseGameplayDuringAds", &AdsManager::pauseGameplayDuringAds);
    // Read-only here because the amount belongs to the request in progress: ShowRewardedAd sets it
    // and the reward methods clear it.
    t.readOnly("pendingRewardAmount", &AdsManager::pendingRewardAmount);
    t.method("ShowRewardedAd", &AdsManager::ShowRewardedAd);
}

// ---- creation and initialisation ----------------------------------------------------------

void AdsManager::created() {
    // A second service (its object loaded again) leaves the living one alone.
    if (Instance && Instance.get() != this) {
        // The duplicate's whole object goes, not just this component. It returns before
        // registering anything, so its listener ids stay 0 and its destroyed() removes nothing.
        runtime().destroy(object());
        return;
    }
    Instance = this;
    // Must outlive scene changes, since the same service pays rewards in the main menu and in
    // races.
    runtime().markPersistent(object());
    InitializeLevelPlay();
}

// Looked up on every use rather than stored; callers handle a null result, which means no ads.
platform::AdMediation* AdsManager::mediation() { return runtime().service<platform::AdMediation>(); }

void AdsManager::InitializeLevelPlay() {
    auto* device = runtime().service<engine::Device>();
    engine::log().info(kInitializing, device ? device->platformName() : std::string("unknown"));
    platform::AdMediation* ads = mediation();
    if (!ads) {
        engine::log().warning(kNoMediation);
        return;
    }
    // The callbacks test this reference before using it, so an event arriving after the component
    // is gone does nothing.
    engine::Ref<AdsManager> self = this;
    initListener_ = ads->addInitListener(
        [self] {
            if (self) self->OnInitSuccess();
        },
        [self](const std::string& e) {
            if (self) self->OnInitFailed(e);
        });
    // Loaded before initialize(), because the success handler already needs the ad-unit ids from
    // these settings.
    settings_ = ServiceSettings::load(runtime().assetsDir());
    if (settings_.appKey.empty()) {
        engine::log().warning(kEmptyAppKey);
        return;
    }
    // Comes last: the listener is registered by now, so a result reported during this very call is
    // not missed.
    ads->initialize(settings_.appKey);
}

void AdsManager::OnInitSuccess() {
    engine::log().info(kInitSuccess);
    CreateInterstitialAd();
    LoadInterstitialAd();
    CreateRewardedAd();
    LoadRewardedAd();
}

// No ads are created after a failure, so interstitial requests go straight to their continuation
// and rewarded requests show nothing.
void AdsManager::OnInitFailed(const std::string& error) {
    engine::log().error("{}{}", kInitFailed, engine::logSafe(error));
}

void AdsManager::CreateInterstitialAd() {
    platform::AdMediation* ads = mediation();
    if (!ads) return;
    // Has to run before interstitialAd is replaced: the listener id belongs to the old ad, and
    // afterwards there would be no pointer left to remove it from.
    UnregisterInterstitialAdCallbacks();
    interstitialAd = ads->createAd(platform::AdFormat::Interstitial, settings_.interstitialUnitId);
    engine::Ref<AdsManager> self = this;
    platform::AdListener l;
    l.loaded = [self] {
        if (self) self->OnInterstitialAdLoaded();
    };
    l.loadFailed = [self](const std::string& e) {
        if (self) self->OnInterstitialAdLoadFailed(e);
    };
    l.displayed = [self] {
        if (self) self->OnInterstitialAdDisplayed();
    };
    l.displayFailed = [self](const std::string& e) {
        if (self) self->OnInterstitialAdDisplayFailed(e);
    };
    l.clicked = [self] {
        if (self) self->OnInterstitialAdClicked();
    };
    l.closed = [self] {
        if (self) self->OnInterstitialAdClosed();
    };
    interstitialListener_ = interstitialAd->addListener(std::move(l));
}

void AdsManager::CreateRewardedAd() {
    platform::AdMediation* ads = mediation();
    if (!ads) return;
    // Same order as for the interstitial: the old ad's listener goes while rewardedAd still points
    // to it. A leftover registration could deliver a reward event twice.
    UnregisterRewardedAdCallbacks();
    rewardedAd = ads->createAd(platform::AdFormat::Rewarded, settings_.rewardedUnitId);
    engine::Ref<AdsManager> self = this;
    platform::AdListener l;
    l.loaded = [self] {
        if (self) self->OnRewardedAdLoaded();
    };
    l.loadFailed = [self](const std::string& e) {
        if (self) self->OnRewardedAdLoadFailed(e);
    };
    l.displayed = [self] {
        if (self) self->OnRewardedAdDisplayed();
    };
    l.displayFailed = [self](const std::string& e) {
        if (self) self->OnRewardedAdDisplayFailed(e);
    };
    l.clicked = [self] {
        if (self) self->OnRewardedAdClicked();
    };
    l.closed = [self] {
        if (self) self->OnRewardedAdClosed();
    };
    l.rewarded = [self] {
        if (self) self->OnRewardedAdRewarded();
    };
    rewardedListener_ = rewardedAd->addListener(std::move(l));
}

// Does nothing until the success event has created the ad, so the show methods may call it at any
// time.
void AdsManager::LoadInterstitialAd() {
    if (!interstitialAd) return;
    engine::log().info(kLoadingInterstitial);
    interstitialAd->load();
}

void AdsManager::LoadRewardedAd() {
    if (!rewardedAd) return;
    engine::log().info(kLoadingRewarded);
    rewardedAd->load();
}

// Each removes only this service's own registration, so a duplicate's destroy leaves the
// living service's handlers in place.
void AdsManager::UnregisterInterstitialAdCallbacks() {
    if (interstitialAd && interstitialListener_) interstitialAd->removeListener(interstitialListener_);
    // Zero marks the listener as removed, which makes a repeated call harmless.
    interstitialListener_ = 0;
}

void AdsManager::UnregisterRewardedAdCallbacks() {
    if (rewardedAd && rewardedListener_) rewardedAd->removeListener(rewardedListener_);
    rewardedListener_ = 0;
}

void AdsManager::destroyed() {
    UnregisterInterstitialAdCallbacks();
    UnregisterRewardedAdCallbacks();
    // The service is looked up again and may be null here; the id is also checked, since
    // initialisation can end before a listener is registered.
    if (platform::AdMediation* ads = mediation(); ads && initListener_) ads->removeInitListener(initListener_);
    initListener_ = 0;
}

// ---- showing ------------------------------------------------------------------------------

void AdsManager::ShowInterstitialAd(std::function<void()> onClosed) {
    engine::log().info(kTryInterstitial);
    if (interstitialAd && interstitialAd->isReady()) {
        // Stored before show(), so that a close or failure event raised during the call already
        // finds it.
        onInterstitialClosedCallback = std::move(onClosed);
        interstitialAd->show();
        return;
    }
    engine::log().info(kInterstitialNotReady);
    // The caller's flow goes on without an ad instead of waiting for a load; the reload only
    // serves a later request.
    if (onClosed) onClosed();
    LoadInterstitialAd();
}

void AdsManager::ShowRewardedAd(int rewardAmount) {
    engine::log().info(kTryRewarded, rewardAmount);
    if (rewardedAd && rewardedAd->isReady()) {
        // Set only when an ad is really about to show. A request that finds none ready leaves an
        // amount still waiting from an earlier ad untouched.
        pendingRewardAmount = rewardAmount;
        rewardedAd->show();
        return;
    }
    engine::log().info(kRewardedNotReady);
    LoadRewardedAd();
}

// The audio pause and the time scale go back to what they were before the ad, so an ad
// shown over a paused game or a slowed ending does not undo either.
void AdsManager::MuteGameAudio() {
    // A second display event must not record the state again. With audio running, the first call
    // stores false; another would store true, and the game would stay silent after the ad.
    if (muted_) return;
    muted_ = true;
    if (auto* listener = runtime().service<engine::AudioListener>()) {
        audioWasPaused_ = listener->paused();
        listener->setPaused(true);
    }
    if (pauseGameplayDuringAds) {
        // Kept for UnmuteGameAudio. A scale of 0.5 is stored, becomes 0 during the ad and returns
        // to 0.5 afterwards.
        timeScaleBeforeAd_ = runtime().time().timeScale;
        runtime().setTimeScale(0);
    }
}

void AdsManager::UnmuteGameAudio() {
    // Without a matching mute there is nothing to restore, as when an ad fails before it was
    // displayed; the saved values would be stale.
    if (!muted_) return;
    muted_ = false;
    if (auto* listener = runtime().service<engine::AudioListener>()) listener->setPaused(audioWasPaused_);
    if (pauseGameplayDuringAds) runtime().setTimeScale(timeScaleBeforeAd_);
}

void AdsManager::runInterstitialContinuation() {
    // Moved out and cleared before the call, so it runs at most once and may itself request
    // another interstitial without the new continuation being wiped afterwards.
    std::function<void()> next = std::move(onInterstitialClosedCallback);
    onInterstitialClosedCallback = nullptr;
    if (next) next();
}

// ---- events -------------------------------------------------------------------------------

void AdsManager::OnInterstitialAdLoaded() { engine::log().info("[ADS] Interstitial loaded."); }
// Only logged, with no retry from here. The next load is requested when a show call finds the ad
// not ready.
void AdsManager::OnInterstitialAdLoadFailed(const std::string& error) {
    engine::log().error("[ADS] Interstitial load failed: {}", engine::logSafe(error));
}
void AdsManager::OnInterstitialAdDisplayed() {
    engine::log().info("[ADS] Interstitial displayed.");
    MuteGameAudio();
}
void AdsManager::OnInterstitialAdDisplayFailed(const std::string& error) {
    engine::log().error("[ADS] Interstitial display failed: {}", engine::logSafe(error));
    UnmuteGameAudio();
    // A failed display still runs the continuation, otherwise whatever waits for the ad to close
    // would never go on.
    runInterstitialContinuation();
}
void AdsManager::OnInterstitialAdClicked() { engine::log().info("[ADS] Interstitial clicked."); }
void AdsManager::OnInterstitialAdClosed() {
    engine::log().info("[ADS] Interstitial closed.");
    // Sound and time scale are restored first, so the continuation starts from the game's normal
    // state and not from the muted one.
    UnmuteGameAudio();
    LoadInterstitialAd();
    runInterstitialContinuation();
}

void AdsManager::OnRewardedAdLoaded() { engine::log().info("[ADS] Rewarded loaded."); }
void AdsManager::OnRewardedAdLoadFailed(const std::string& error) {
    engine::log().error("[ADS] Rewarded load failed: {}", engine::logSafe(error));
}
void AdsManager::OnRewardedAdDisplayed() {
    engine::log().info("[ADS] Rewarded displayed.");
    MuteGameAudio();
}
void AdsManager::OnRewardedAdDisplayFailed(const std::string& error) {
    engine::log().error("[ADS] Rewarded display failed: {}", engine::logSafe(error));
    UnmuteGameAudio();
}
void AdsManager::OnRewardedAdClicked() { engine::log().info("[ADS] Rewarded clicked."); }
// Closing pays nothing by itself; coins come only from the reward event. The pending amount is
// left alone, so a reward event that follows the close is still paid.
void AdsManager::OnRewardedAdClosed() {
    engine::log().info("[ADS] Rewarded closed.");
    UnmuteGameAudio();
    LoadRewardedAd();
}
void AdsManager::OnRewardedAdRewarded() {
    engine::log().info("{}{}", kRewardedEvent, runtime().activeSceneName());
    RewardPlayer();
}

// ---- rewards ------------------------------------------------------------------------------

void AdsManager::RewardPlayer() {
    // A repeated reward event has nothing left to grant, and shows no success for it.
    if (pendingRewardAmount == 0) {
        engine::log().warning(kNothingPending);
        return;
    }
    // Decided by the scene active when the reward arrives, not by the one in which the ad was
    // requested.
    if (runtime().activeSceneName() == scenes::kMainMenu) RewardInMainMenu();
    else RewardInGamePlay();
}

void AdsManager::RewardInMainMenu() {
    // 1. The balance, saved at once.
    engine::KeyValueStore& store = runtime().store();
    // The stored balance defaults to 0 when no money was saved yet. With 100 stored and 50
    // pending, the total is 150.
    const int total = saturating::add(store.getInt(store_keys::kMoney, 0), pendingRewardAmount);
    store.setInt(store_keys::kMoney, total);
    store.save();
    // 2-3. The coin text and the popup.
    if (auto* menu = runtime().findObjectOfType<MainMenuManager>()) menu->UpdateCoinsText();
    showSuccessPopup();
    // 4.
    pendingRewardAmount = 0;
    engine::log().info(kAwardedMenu, total);
}

void AdsManager::RewardInGamePlay() {
    // 1. The run controller.
    engine::SceneObject* tagged = runtime().findWithTag(tags::kGameController);
    ZelkGameController* controller = tagged ? tagged->getComponent<ZelkGameController>() : nullptr;
    if (!controller || !controller->object().activeInHierarchy()) {
        // An inactive controller counts as missing. Returning here keeps the pending amount, so it
        // is not lost and a later reward event can still grant it.
        engine::log().warning(kControllerMissing);
        return;
    }
    // Every mode other than free is handled as missions.
    if (Gen::GameMode != game_modes::kFree) {
        // 2. Missions: the end-of-run figure becomes the reward, then the run's coins go on top.
        //    Without that menu nothing is granted, so the amount waits and no success shows.
        auto* menu = runtime().findObjectOfType<GameOverMissionsMenuManager>();
        if (!menu) {
            engine::log().warning(kMissionsMenuMissing);
            return;
        }
        // The menu's update method gets the bare reward in currentScore, and the run's score is
        // added only after it returns. With a reward of 50 and a score of 120, the field ends at
        // 170 if the update leaves it unchanged.
        menu->currentScore = pendingRewardAmount;
        menu->UpdateCurrentScoreAfterRewarddedVideo();
        menu->currentScore = saturating::add(menu->currentScore, controller->score);
    } else {
        // 3. Free mode: the reward replaces the run's coins.
        controller->score = pendingRewardAmount;
        controller->UpdateCoinsAfterReward();
    }
    // Reached only once a reward was handed over; the early returns above do not mark the ad as
    // used.
    controller->RewardedAdUsed();
    // 4-5.
    showSuccessPopup();
    engine::log().info(kRewardGameplay, pendingRewardAmount, controller->score);
    // Cleared last, because the log line above still reads it. From here on a repeated event is
    // turned away by RewardPlayer.
    pendingRewardAmount = 0;
}

void AdsManager::showSuccessPopup() {
    // The popup is optional: without one the coins are still granted, just without a message.
    if (IapMessageManager* popup = IapMessageManager::instance.get()) popup->ShowMessage(true);
}

}  // namespace Quorvath
