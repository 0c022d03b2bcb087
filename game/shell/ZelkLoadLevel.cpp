#include "game/shell/ZelkLoadLevel.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/Scene.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/services/AdsManager.hpp"
#include "game/util/Links.hpp"

namespace Quorvath {

namespace {
// After the 3rd, 6th, 9th ... race-scene load of the process; never before the first race.
bool interstitialDue() {
    return Gen::gamePlayCounter > 0 && Gen::gamePlayCounter % ZelkLoadLevel::kInterstitialEvery == 0;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(ZelkLoadLevel);

void ZelkLoadLevel::reflect(engine::TypeBuilder<ZelkLoadLevel>& t) {
    t.field("loadDelay", &ZelkLoadLevel::loadDelay)
        .field("urlName", &ZelkLoadLevel::urlName)
        .field("levelName", &ZelkLoadLevel::levelName)
        .field("soundLoad", &ZelkLoadLevel::soundLoad)
        .field("soundSource", &ZelkLoadLevel::soundSource)
        .field("transition", &ZelkLoadLevel::transition)
        .field("loadOnClick", &ZelkLoadLevel::loadOnClick);
    t.readOnly("actionPending", &ZelkLoadLevel::actionPending);
    t.method("LoadURL", &ZelkLoadLevel::LoadURL)
        .method("LoadLevel", &ZelkLoadLevel::LoadLevel)
        .method("RestartLevel", &ZelkLoadLevel::RestartLevel)
        .method("MainMenuButtonClickedLevel", &ZelkLoadLevel::MainMenuButtonClickedLevel)
        .method("ShowTransition", &ZelkLoadLevel::ShowTransition)
        .method("ExecuteLoadURL", &ZelkLoadLevel::ExecuteLoadURL)
        .method("ExecuteLoadLevel", &ZelkLoadLevel::ExecuteLoadLevel)
        .method("ExecuteRestartLevel", &ZelkLoadLevel::ExecuteRestartLevel)
        .method("ExecuteMainMenuLevel", &ZelkLoadLevel::ExecuteMainMenuLevel);
}

void ZelkLoadLevel::created() {
    engine::Runtime* rt = &runtime();
    reloadActiveScene_ = [rt] { rt->reloadActiveScene(); };
    loadMainMenu_ = [rt] { rt->loadScene(scenes::kMainMenu); };
}

void ZelkLoadLevel::start() {
    if (!loadOnClick) return;
    auto* button = object().getComponent<engine::Button>();
    if (!button) {
        engine::log().warning("\"{}\": loadOnClick is set but the object has no button", object().path());
        return;
    }
    engine::Ref<ZelkLoadLevel> self = this;
    button->onClick([self] {
        if (self) self->LoadLevel();
    });
}

bool ZelkLoadLevel::otherButtonLeaving() const {
    // Buttons on hidden objects count too: their delayed load still runs (a pause menu hidden
    // by the game over, say).
    const engine::Scene* scene = object().scene();
    if (!scene) return false;
    for (const auto& root : scene->roots())
        for (const ZelkLoadLevel* other : root->getComponentsInChildren<ZelkLoadLevel>(true))
            if (other != this && other->leaving_ && !other->destroying()) return true;
    return false;
}

bool ZelkLoadLevel::beginAction(const char* action, bool changesScene) {
    // A second press (a double tap, or two frames of a held key) would schedule a second load.
    if (actionPending) {
        engine::log().info("\"{}\": {} is already on its way; the press is ignored", object().path(), action);
        return false;
    }
    // Restart and menu sit side by side: pressing both would change the scene twice, each
    // asking for its own interstitial.
    if (changesScene && otherButtonLeaving()) {
        engine::log().info("\"{}\": another button is already changing the scene; {} is ignored", object().path(),
                           action);
        return false;
    }
    actionPending = true;
    leaving_ = changesScene;
    // 1. The delay must run even after a pause or a slow-motion ending.
    runtime().setTimeScale(1);
    // 2. The sound, when both halves are set.
    if (soundSource && soundLoad) {
        if (auto* source = soundSource->getComponent<engine::AudioSource>()) source->playOneShot(soundLoad);
        else
            engine::log().warning("\"{}\": the sound object {} has no audio source", object().path(),
                                  soundSource->path());
    }
    return true;
}

void ZelkLoadLevel::LoadURL() {
    if (!beginAction("LoadURL", false)) return;
    invoke("ExecuteLoadURL", loadDelay);
}

void ZelkLoadLevel::LoadLevel() {
    // The name comes from data: only a scene the game has may be loaded.
    if (!runtime().sceneManager().hasScene(levelName)) {
        engine::log().error("\"{}\": there is no scene \"{}\" to load", object().path(), levelName);
        return;
    }
    if (!beginAction("LoadLevel", true)) return;
    if (transition) invoke("ShowTransition", std::max(0.0f, loadDelay - kTransitionLead));
    invoke("ExecuteLoadLevel", loadDelay);
}

void ZelkLoadLevel::RestartLevel() {
    if (!beginAction("RestartLevel", true)) return;
    ShowTransition();
    Gen::ResetMe();
    invoke("ExecuteRestartLevel", loadDelay);
}

void ZelkLoadLevel::MainMenuButtonClickedLevel() {
    if (!beginAction("MainMenuButtonClickedLevel", true)) return;
    ShowTransition();
    invoke("ExecuteMainMenuLevel", loadDelay);
}

void ZelkLoadLevel::ShowTransition() {
    if (transition) runtime().instantiate(*transition);
}

void ZelkLoadLevel::ExecuteLoadURL() {
    links::openLink(runtime(), urlName, "web address");
    // The scene stays, so the button may be pressed again.
    actionPending = false;
}

void ZelkLoadLevel::ExecuteLoadLevel() { runtime().loadScene(levelName); }

void ZelkLoadLevel::ExecuteRestartLevel() { leaveThrough(reloadActiveScene_); }

void ZelkLoadLevel::ExecuteMainMenuLevel() {
    leaveThrough(loadMainMenu_);
    Gen::ResetMe();
}

void ZelkLoadLevel::leaveThrough(const std::function<void()>& continuation) {
    if (!interstitialDue()) {
        continuation();
        return;
    }
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowInterstitialAd(continuation);
        return;
    }
    engine::log().warning("AdsManager missing: the interstitial is skipped");
    continuation();
}

}  // namespace Quorvath
