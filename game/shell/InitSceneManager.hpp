#pragma once
// Runs the boot scene: caps the frame rate, plays the logo-and-text intro, preloads the next
// scene with its activation held back until the intro is over, and switches on the scene's
// inactive service objects one by one shortly after the first frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/SharedNames.hpp"

namespace Quorvath {

class InitSceneManager : public engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kIntroStartDelay = 0.3f;  // before the logo fades in
    static constexpr float kStepGap = 0.2f;          // added after the logo's scale-up and the fade-out

    std::vector<engine::Ref<engine::SceneObject>> sdkObjs;  // inactive service objects, switched on in order
    float sdkDelaySeconds = 0.75f;                          // real time after the first frame
    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::Text> studioText;  // the text under the logo
    float logoFadeInDuration = 0.5f;
    float logoBounceScale = 1.2f;  // the logo's final scale
    float logoBounceDuration = 0.6f;
    float textFadeInDuration = 0.6f;
    float delayBeforeFadeOut = 2;  // from the start of the text fade-in to the fade-out
    float fadeOutDuration = 0.5f;
    std::string sceneToLoad = scenes::kMainMenu;
    std::vector<engine::Ref<engine::SceneObject>> notNeededObjs;  // destroyed at the end of the intro
    bool _sceneActivationRequested = false;
    bool sdksActivated = false;  // the activation step has run

    static void reflect(engine::TypeBuilder<InitSceneManager>& t);

    void created() override;
    void start() override;
    void destroyed() override;

    engine::Routine ActivateSdksAfterFirstFrame();
    engine::Routine PlayIntroAnimation();

    // The held preload of `sceneToLoad`; empty until the boot sequence begins it.
    const std::shared_ptr<engine::SceneLoadOperation>& preloadOp() const { return _preloadOp; }

private:
    engine::Routine BootSequence();
    void activateSdks();

    std::shared_ptr<engine::SceneLoadOperation> _preloadOp;
};

}  // namespace Quorvath
