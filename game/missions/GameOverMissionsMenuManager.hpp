#pragma once
// The missions end-of-run screen. Only what the run controller calls is declared so far; the
// missions subsystem fills in the screen itself.
#include "engine/object/Component.hpp"
#include "engine/base/Ref.hpp"

namespace Quorvath {

class GameOverMissionsMenuManager : public engine::Component {
public:
    // Set when the screen's object starts; reads missing while no screen exists.
    static inline engine::Ref<GameOverMissionsMenuManager> instance;

    int currentScore = 0;  // the coins shown on the screen

    // Shows the screen with the run's missions and coins; once per "GameOver" message.
    virtual void ShowGameOverMenu() {}
    // Writes currentScore into the screen's coin text.
    virtual void UpdateCurrentScoreAfterRewarddedVideo() {}
};

}  // namespace Quorvath
