#pragma once
// An ad service for tests that holds the interstitial's continuation until the test closes the ad.
#include <functional>
#include <utility>

#include "game/services/AdsManager.hpp"

namespace testing_support {

class HeldAds : public Quorvath::AdsManager {
public:
    int interstitials = 0;
    std::function<void()> pending;
    void ShowInterstitialAd(std::function<void()> continuation) override {
        ++interstitials;
        pending = std::move(continuation);
    }
};

}  // namespace testing_support
