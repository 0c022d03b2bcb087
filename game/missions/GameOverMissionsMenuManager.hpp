#pragma once
// The missions end-of-run screen: the run's three mission rows with their stars, the coins of
// the run plus the level's reward when a mission was completed, three top stars that turn gold
// for this run's completions, and the watch-ad button that is live only then. It saves the
// completed missions when shown; continue banks the coins and returns to the menu. Every
// animation and wait runs on real time: the run ends with the game slowed or stopped.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
class TweenManager;
}  // namespace engine

namespace Quorvath {

class GameOverMissionsMenuManager : public engine::Behaviour {
public:
    static constexpr const char* kStarChild = "Star";
    static constexpr int kIconChild = 2;
    static constexpr int kTextChild = 3;
    static constexpr float kGoldStepSeconds = 0.3f;  // between two top stars turning gold
    static constexpr float kCountUpSeconds = 0.03f;
    static constexpr int kInterstitialEvery = 3;  // race-scene loads

    // Set before the first frame; reads missing while no screen exists.
    static inline engine::Ref<GameOverMissionsMenuManager> instance;

    engine::Ref<engine::SceneObject> menuPanel;                         // the screen's root; hidden until shown
    std::vector<engine::Ref<engine::RectTransform>> missionComponents;  // rows: child 2 icon, 3 text, "Star"
    std::vector<engine::Ref<engine::Image>> stars;                      // the top stars
    engine::Ref<engine::SceneObject> gameOverText;
    engine::Ref<engine::SceneObject> continueText;
    float elementAnimationDelay = 0.1f;     // stagger between elements
    float missionAnimationDuration = 0.3f;  // row slide
    float starsAnimationDuration = 0.3f;    // top-star pop
    float textAnimationDuration = 0.3f;     // title and prompt pop
    std::shared_ptr<engine::Sprite> goldStarSprite;
    std::vector<engine::Vec3> missionComponentsOriginalPositions;
    std::vector<engine::Vec3> starsOriginalScales;
    engine::Vec3 gameOverTextOriginalScale{1, 1, 1};
    engine::Vec3 continueTextOriginalScale{1, 1, 1};
    int completedMissionsCount = 0;             // rows turned gold, not yet passed on to a top star
    engine::Ref<engine::Button> watchAdButton;  // carries the pulse; its press goes to the run controller
    int currentScore = 0;                       // the coins shown; an ad may raise it
    engine::Ref<engine::Text> scoreTMP;         // shows currentScore, later the count-down
    engine::Ref<engine::Text> totalMonyTMP;     // the balance the continue sequence counts up

    static void reflect(engine::TypeBuilder<GameOverMissionsMenuManager>& t);

    void created() override;
    void start() override;
    void destroyed() override;

    // Shows the screen with the run's missions and coins; once per "GameOver" message.
    virtual void ShowGameOverMenu();
    void ContinuButtonClicked();
    // Writes currentScore into the screen's coin text.
    virtual void UpdateCurrentScoreAfterRewarddedVideo();
    void HideGameOverMenu();

private:
    void FillMissionsText();
    void UpdateMissionChildStar(int index);
    void UpdateStarWithGoldSprite(int index);
    engine::Routine GameOverContinuButtonClicked2();
    void animateIn();
    void stopAnimations(engine::TweenManager& tweens);
    void goToMainMenu();
    void showLabel(const engine::Ref<engine::Text>& label, const std::string& value);
    // Adds the continue's coins to the balance as it stands now, once; saves the store.
    int bankCoins();

    bool prepared_ = false;
    bool continueStarted_ = false;  // one continue banks one run
    bool banked_ = false;           // the continue's coins are in the balance
    int coinsToBank_ = 0;           // what the continue adds, known from its first step
    std::string moneyKey_;
    float goldExtraDelay_ = 0;  // grows by kGoldStepSeconds per top star
};

}  // namespace Quorvath
