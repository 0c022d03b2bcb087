#pragma once
// The reward popups of named rewards (character, car, rockets, mines, nitro, daily bonus):
// each shows for 2 s of real time; after the car or the nitro popup the review prompt is
// offered. Showing a panel again restarts its 2 s.
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class RewardMessageManager : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2;       // real time
    static constexpr float kReviewOfferDelay = 2;  // game time, after the popup hides
    // Panel indexes the callers use.
    static constexpr int kCharacter = 0;
    static constexpr int kCar = 1;
    static constexpr int kThreeRockets = 2;
    static constexpr int kThreeMines = 3;
    static constexpr int kNitro = 4;
    static constexpr int kFiveRockets = 5;
    static constexpr int kDailyBonus = 6;

    // The living popups; set when they start, read missing once their scene is gone.
    static inline engine::Ref<RewardMessageManager> instance;

    std::vector<engine::Ref<engine::SceneObject>> messageTranses;  // the reward panels by index

    static void reflect(engine::TypeBuilder<RewardMessageManager>& t);

    void start() override;

    // Shows panel `index`; an index outside the panels, or a missing panel, shows nothing.
    void ShowMessage(int index);

private:
    engine::Routine HideMessageAfterDelay(float delay, int index);

    std::vector<engine::RoutineHandle> hides_;  // the pending hide of each panel's current show
};

}  // namespace Quorvath
