#pragma once
// The run controller of a race scene: scene entry and run start, steering input, camera and
// ground follow, score, pause, the power-up charge buttons, the game-over sequence with the
// free-mode coin collection, and the rewarded-ad entry. Found by the tag "GameController".
// Coins and scores saturate at the int limits instead of wrapping.
#include <memory>
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/localization/LocalizedString.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/common/SharedNames.hpp"

namespace engine {
class Input;
class SceneObject;
class Slider;
class AudioClip;
}  // namespace engine

namespace Quorvath {

class ZelkCar;
class ZelkShop;

class ZelkGameController : public engine::Behaviour {
public:
    // Resource paths and log lines the rest of the game relies on; tags and store keys are in
    // game/common/SharedNames.hpp.
    static constexpr const char* kMoneyCounterPath = "Effects/Money Counter";
    static constexpr const char* kCashRegisterPath = "Sounds/Cash Register";
    static constexpr const char* kStartGameLogLine = "StartGame Firebase EVENTs";
    static constexpr const char* kMissileButtonClickedLogLine = "MissileButtonClicked";
    static constexpr float kNitroSeconds = 2;  // game time of one boost

    // Editor fields and run state, in the order the behaviour reads them.
    bool outlawFlag = false;                            // the game's flow: start at once with the garage's car
    engine::Ref<engine::SceneObject> rainObj;           // switched on at entry when it rains
    engine::Ref<engine::SceneObject> cameraHolder;      // camera rig that follows the car
    float cameraRotate = 0;                             // rig turn rate toward the car's heading; 0: no turning
    engine::Ref<ZelkCar> playerObject;                  // the player car (a template until the run starts)
    float playerDirection = 0;                          // steering value handed to the car, -1..1
    bool directionalControls = false;                   // steer toward a target point off mobile
    engine::Ref<engine::SceneObject> groundObject;      // endless ground plane; cars don't snap while it exists
    int groundLayer = 0;                                // layer mask of the ground for rays
    float groundTextureSpeed = -0.4f;                   // ground texture offset per unit of car position
    float startDelay = 1;                               // input ignored until it counts down (game time)
    bool gameStarted = false;                           // the cars stand still before it
    engine::Ref<engine::SceneObject> readyGoEffect;     // template shown at run start
    int score = 0;                                      // the run's coins
    int scorePerSecond = 1;                             // coins per second of game time
    engine::Ref<engine::SceneObject> scoreText;         // basic text label, optionally with an animation
    std::string moneyPlayerPrefs = store_keys::kMoney;  // key of the coin balance
    int highScore = 0;                                  // best score of this race scene
    engine::Ref<ZelkShop> shopMenu;                     // the scene's template shop; no run starts without it
    engine::Ref<engine::Slider> steeringWheel;          // optional on-screen wheel with a child "Wheel"
    engine::Ref<engine::SceneObject> gameCanvas;        // in-race UI
    engine::Ref<engine::SceneObject> healthCanvas;      // health display, driven by the player car
    engine::Ref<engine::SceneObject> pauseCanvas;
    engine::Ref<engine::SceneObject> gameOverCanvas;
    bool isGameOver = false;                     // the game-over sequence has begun
    std::string mainMenuLevelName = "ZelkGame";  // scene of the menu key at game over
    std::shared_ptr<engine::AudioClip> soundGameOver;
    std::string soundSourceTag = tags::kSound;  // tag of the object whose audio source plays it
    engine::Ref<engine::SceneObject> soundSource;
    std::string confirmButton = "Submit";  // restarts at game over
    std::string pauseButton = "Cancel";    // pause / resume; the menu at game over
    bool isPaused = false;
    engine::LocalizedString localStringCurrentDistance;  // "{0}" = this run's distance
    engine::LocalizedString localStringHighDistance;     // "{0}" = best distance
    engine::Ref<engine::SceneObject> nosButton;
    int nosCount = 0;
    engine::Ref<engine::SceneObject> mineButton;
    engine::Ref<engine::SceneObject> mineObestacle;  // template of the dropped mine
    int mineCount = 0;
    engine::Ref<engine::SceneObject> missileButton;
    int missileCount = 0;
    engine::Ref<engine::SceneObject> missileObestacle;  // template of the missile mounted on the car

    static void reflect(engine::TypeBuilder<ZelkGameController>& t);

    // Run start: copies the player car, logs the start events, starts spawners and the coin timer.
    void StartGame();
    void ScorePerSecond();
    // Adds to the run's coins and shows them; ignored once the driver is dead.
    void ChangeScore(int changeValue);
    // Forwarded to the player car.
    void ChangeHealth(float changeValue);
    void Pause(bool showMenu);
    void Unpause();

    // Power-up charges from pickups and reward grants.
    void ActivateNosButton();
    void ActivateMineButton();
    void ActivateMissileButton();
    void ActivateWings();

    // The power-up buttons: each press spends one charge.
    void NosButtonClicked();
    void MinButtonClicked();
    void MissileButtonClicked();
    // Hides the missile button at the bail-out; the count stays.
    void DeActivateMissileButton();

    // End of run.
    void GameOverContinuButtonClicked();
    void WatchAdButtonClicked();
    void UpdateCoinsAfterReward();
    // The ad service granted the end-of-run reward: the offer is used up for this run, and the
    // watch-ad buttons of both end-of-run screens go.
    void RewardedAdUsed();
    // The run's coins are banked by one screen only: true for the first caller (the missions
    // end-of-run screen), false once the collect has them or they were claimed before.
    bool ClaimRunCoins();

    void created() override;
    void start() override;
    void frame() override;
    void lateFrame() override;
    void destroyed() override;

private:
    engine::Routine GameOver(float delay);
    engine::Routine CollectCoins();
    void Restart();
    void MainMenu();
    void UpdateCurrentDistanceText(const std::string& value);
    void UpdateMissionHighDistanceText(const std::string& value);

    ZelkCar* loadCarTemplate();
    std::string highScoreKey() const;
    void grantRewardedPowerUps();
    void steer(engine::Input& input);
    void followWithCamera(ZelkCar& car);
    void followWithGround(ZelkCar& car);
    void showCount(const engine::Ref<engine::SceneObject>& button, int count);
    void mountMissile();
    engine::Routine NitroBoost();
    // Spends one charge of `count` and shows what is left on the button.
    void spendCharge(int& count, const engine::Ref<engine::SceneObject>& button);
    // At 0 or below: the count becomes 0 and the button hides. True when it hid.
    bool hideWhenSpent(int& count, const engine::Ref<engine::SceneObject>& button);
    engine::SceneObject* gameOverChild(const char* path) const;
    void showGameOverText(const char* path, int value);
    void showMissionsMenu();
    void showDistances();
    void bankCollectedCoins();
    std::string selectedLocaleCode() const;
    void logAnalytics(const std::string& event, const std::string& param, const std::string& value);

    bool collectStarted_ = false;     // the free-mode collect was pressed
    bool collectBanked_ = false;      // its coins are in the balance
    bool missionsMenuShown_ = false;  // a game-over sequence already showed the missions screen
    bool rewardedAdUsed_ = false;     // the end-of-run screen's rewarded ad was granted
};

}  // namespace Quorvath
