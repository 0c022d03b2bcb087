#pragma once
// The navigation buttons: open a web address, load a named scene, restart the race or go back
// to the main menu. Each action sets the time scale back to 1, plays an optional sound, shows
// an optional transition and runs after a delay on game time; leaving or restarting a race
// shows an interstitial at every third race-scene load of the process.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class AudioClip;
}  // namespace engine

namespace Quorvath {

class ZelkLoadLevel : public engine::Behaviour {
public:
    static constexpr int kInterstitialEvery = 3;  // race-scene loads
    static constexpr float kTransitionLead = 1;   // the load action's transition shows this long before the load

    float loadDelay = 1;                           // seconds of game time between the press and the action
    std::string urlName;                           // opened by LoadURL
    std::string levelName;                         // loaded by LoadLevel; only a scene the game has
    std::shared_ptr<engine::AudioClip> soundLoad;  // played when an action begins
    engine::Ref<engine::SceneObject> soundSource;  // its audio source plays soundLoad
    engine::Ref<engine::SceneObject> transition;   // template of the transition effect
    bool loadOnClick = false;                      // this object's own button runs LoadLevel
    // Run state: an action was pressed and has not run yet, so further presses are ignored.
    bool actionPending = false;

    static void reflect(engine::TypeBuilder<ZelkLoadLevel>& t);

    void created() override;
    void start() override;

    void LoadURL();
    void LoadLevel();
    void RestartLevel();
    void MainMenuButtonClickedLevel();

    void ShowTransition();
    void ExecuteLoadURL();
    void ExecuteLoadLevel();
    void ExecuteRestartLevel();
    void ExecuteMainMenuLevel();

private:
    // The start every action shares; false when an action of this button is already on its
    // way, or when the action changes the scene and another button of the scene already does.
    bool beginAction(const char* action, bool changesScene);
    // Another navigation button of this scene, shown or hidden, has a scene change on its way.
    bool otherButtonLeaving() const;
    // Through the interstitial when one is due, else at once.
    void leaveThrough(const std::function<void()>& continuation);

    // The two continuations hold no state of the button: made once, reused for every call.
    std::function<void()> reloadActiveScene_;
    std::function<void()> loadMainMenu_;
    // This button's pending action changes the scene (load, restart or menu).
    bool leaving_ = false;
};

}  // namespace Quorvath
