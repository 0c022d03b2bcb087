#pragma once
// The process-wide ad service. Only what the run controller calls is declared so far; the
// services subsystem fills in the ads themselves.
#include <functional>

#include "engine/object/Component.hpp"
#include "engine/base/Ref.hpp"

namespace Quorvath {

class AdsManager : public engine::Component {
public:
    // The living ad service; reads missing until its object exists.
    static inline engine::Ref<AdsManager> Instance;

    // Shows a rewarded ad that grants `amount` coins when it rewards.
    virtual void ShowRewardedAd(int amount) { (void)amount; }
    // Shows an interstitial and runs `continuation` when it closes, or at once when none is ready.
    virtual void ShowInterstitialAd(std::function<void()> continuation) {
        if (continuation) continuation();
    }
};

}  // namespace Quorvath
