#pragma once
// The process-wide ad service: initialises the ad-mediation service once with the app key,
// keeps one interstitial and one rewarded ad loaded, shows them on request, pauses the game's
// audio while an ad is on screen and turns the rewarded ad's reward into coins: added to
// "Money" in the main menu, handed to the run controller or the missions end-of-run menu in a
// race. Placed on a boot-scene object; it starts when that object is switched on.
#include <functional>
#include <memory>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/services/ServiceSettings.hpp"
#include "platform/ads/AdMediation.hpp"

namespace Quorvath {

class AdsManager : public engine::Behaviour {
public:
    // The living ad service; set by the first one created, never cleared.
    static inline engine::Ref<AdsManager> Instance;

    std::shared_ptr<platform::Ad> interstitialAd;  // created after a successful initialisation
    std::shared_ptr<platform::Ad> rewardedAd;
    std::function<void()> onInterstitialClosedCallback;  // the continuation of the interstitial now showing
    bool pauseGameplayDuringAds = false;                 // also freeze game time while an ad shows
    int pendingRewardAmount = 0;                         // coins the rewarded ad now showing grants

    static void reflect(engine::TypeBuilder<AdsManager>& t);

    void created() override;
    void destroyed() override;

    // Shows a rewarded ad that grants `rewardAmount` coins when it rewards; nothing when none is ready.
    virtual void ShowRewardedAd(int rewardAmount);
    // Shows an interstitial and runs `onClosed` when it closes or fails, or at once when none is ready.
    virtual void ShowInterstitialAd(std::function<void()> onClosed);

    void InitializeLevelPlay();
    void CreateInterstitialAd();
    void LoadInterstitialAd();
    void CreateRewardedAd();
    void LoadRewardedAd();
    void UnregisterInterstitialAdCallbacks();
    void UnregisterRewardedAdCallbacks();
    void MuteGameAudio();
    void UnmuteGameAudio();

    void OnInitSuccess();
    void OnInitFailed(const std::string& error);
    void OnInterstitialAdLoaded();
    void OnInterstitialAdLoadFailed(const std::string& error);
    void OnInterstitialAdDisplayed();
    void OnInterstitialAdDisplayFailed(const std::string& error);
    void OnInterstitialAdClicked();
    void OnInterstitialAdClosed();
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed(const std::string& error);
    void OnRewardedAdDisplayed();
    void OnRewardedAdDisplayFailed(const std::string& error);
    void OnRewardedAdClicked();
    void OnRewardedAdClosed();
    void OnRewardedAdRewarded();

    void RewardPlayer();
    void RewardInMainMenu();
    void RewardInGamePlay();

private:
    platform::AdMediation* mediation();
    void runInterstitialContinuation();
    // The popup's success message, when the scene has one.
    void showSuccessPopup();

    ServiceSettings settings_;                 // the app key and the ad-unit ids
    platform::AdListenerId initListener_ = 0;  // 0: this component registered nothing
    platform::AdListenerId interstitialListener_ = 0;
    platform::AdListenerId rewardedListener_ = 0;
    bool muted_ = false;           // this service paused the audio
    bool audioWasPaused_ = false;  // the listener's pause before the ad
    float timeScaleBeforeAd_ = 1;  // restored after the ad, with pauseGameplayDuringAds
};

}  // namespace Quorvath
