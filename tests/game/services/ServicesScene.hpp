#pragma once
// The ad service on its own object in a small scene, on the simulated ad-mediation service,
// with a result popup that records what it was asked to show.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/common/Gen.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/IapMessageManager.hpp"
#include "game/shell/ProcessState.hpp"
#include "platform/ads/SimulatedAdMediation.hpp"
#include "support/TestWorld.hpp"

namespace services_test {

// Records each result it was asked to show.
class RecordingPopup : public Quorvath::IapMessageManager {
public:
    std::vector<bool> shown;
    void ShowMessage(bool result) override { shown.push_back(result); }
};

inline platform::SimulatedAdMediation& simulatedAds(engine::Runtime& rt) {
    auto* sim = dynamic_cast<platform::SimulatedAdMediation*>(rt.service<platform::AdMediation>());
    if (!sim) throw std::runtime_error("no simulated ad service installed");
    return *sim;
}

// Steps frames until `done` holds; false when it did not within `seconds`.
inline bool stepUntil(testing_support::TestWorld& w, const std::function<bool()>& done, double seconds = 10) {
    const int frames = static_cast<int>(seconds / w.frameTime());
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        w.step();
    }
    return done();
}

inline void resetServiceStatics() { Quorvath::process_state::reset(); }

}  // namespace services_test
