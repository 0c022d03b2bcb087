#include "game/shell/InitSceneManager.hpp"

#include <exception>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Transform.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(InitSceneManager);

void InitSceneManager::reflect(engine::TypeBuilder<InitSceneManager>& t) {
    t.field("sdkObjs", &InitSceneManager::sdkObjs)
        .field("sdkDelaySeconds", &InitSceneManager::sdkDelaySeconds)
        .field("logoImage", &InitSceneManager::logoImage)
        .field("studioText", &InitSceneManager::studioText)
        .field("logoFadeInDuration", &InitSceneManager::logoFadeInDuration)
        .field("logoBounceScale", &InitSceneManager::logoBounceScale)
        .field("logoBounceDuration", &InitSceneManager::logoBounceDuration)
        .field("textFadeInDuration", &InitSceneManager::textFadeInDuration)
        .field("delayBeforeFadeOut", &InitSceneManager::delayBeforeFadeOut)
        .field("fadeOutDuration", &InitSceneManager::fadeOutDuration)
        .field("sceneToLoad", &InitSceneManager::sceneToLoad)
        .field("notNeededObjs", &InitSceneManager::notNeededObjs);
    t.readOnly("_sceneActivationRequested", &InitSceneManager::_sceneActivationRequested)
        .readOnly("sdksActivated", &InitSceneManager::sdksActivated);
    t.method("ActivateSdksAfterFirstFrame", &InitSceneManager::ActivateSdksAfterFirstFrame)
        .method("PlayIntroAnimation", &InitSceneManager::PlayIntroAnimation);
}

void InitSceneManager::created() {
    runtime().time().targetFrameRate = kTargetFrameRate;
    if (logoImage) {
        logoImage->color = engine::Color{1, 1, 1, 0};
        logoImage->transform().setLocalScale(engine::Vec3{0});
    }
    if (studioText) studioText->color.a = 0;
}

void InitSceneManager::start() { startRoutine(BootSequence()); }

engine::Routine InitSceneManager::BootSequence() {
    // 1. The activation step runs alongside the intro.
    const engine::RoutineHandle activation = startRoutine(ActivateSdksAfterFirstFrame());
    // 2. The next scene loads meanwhile, held back.
    if (!sceneToLoad.empty()) {
        _preloadOp = runtime().loadSceneAsync(sceneToLoad);
        _preloadOp->allowSceneActivation = false;
    }
    // 3. The intro.
    co_await engine::waitFor(PlayIntroAnimation());
    // The boot scene must outlive the activation step: a short intro would otherwise unload
    // it before the service objects were ever switched on.
    co_await engine::waitFor(activation);
    // 4. Let the next scene replace this one.
    _sceneActivationRequested = true;
    if (_preloadOp) _preloadOp->allowSceneActivation = true;
}

engine::Routine InitSceneManager::PlayIntroAnimation() {
    auto* tweens = runtime().service<engine::TweenManager>();
    if (!tweens) engine::log().warning("TweenManager missing: the boot intro shows no fades");
    co_await engine::waitSeconds(kIntroStartDelay);

    if (logoImage) {
        if (tweens) {
            tweens->alpha(logoImage->object(), 1, logoFadeInDuration).ease(engine::Ease::InOutQuad);
            tweens->scale(logoImage->object(), engine::Vec3{logoBounceScale}, logoBounceDuration)
                .from(engine::Vec3{0})
                .ease(engine::Ease::OutBack);
        }
        co_await engine::waitSeconds(logoBounceDuration + kStepGap);
    }

    if (studioText) {
        if (tweens) {
            engine::Ref<engine::Text> text = studioText;
            tweens
                ->value(studioText->object(), 0, 1, textFadeInDuration,
                        [text](float a) {
                            if (text) text->color.a = a;
                        })
                .ease(engine::Ease::InOutQuad);
        }
        co_await engine::waitSeconds(delayBeforeFadeOut);
    }

    if (tweens) {
        if (logoImage) tweens->alpha(logoImage->object(), 0, fadeOutDuration).ease(engine::Ease::InOutQuad);
        if (studioText) tweens->alpha(studioText->object(), 0, fadeOutDuration).ease(engine::Ease::InOutQuad);
    }
    co_await engine::waitSeconds(fadeOutDuration + kStepGap);

    for (auto& o : notNeededObjs)
        if (o) runtime().destroy(*o);

    // Fallback: no held preload, so load the next scene now and wait for it.
    if (!_preloadOp && !_sceneActivationRequested && !sceneToLoad.empty()) {
        auto op = runtime().loadSceneAsync(sceneToLoad);
        // The lambda holds a plain pointer; op keeps the operation alive for the whole wait.
        co_await engine::waitUntil([p = op.get()] { return p->isDone; });
    }
}

engine::Routine InitSceneManager::ActivateSdksAfterFirstFrame() {
    co_await engine::nextFrame();
    if (sdkDelaySeconds > 0) co_await engine::waitRealSeconds(sdkDelaySeconds);
    activateSdks();
}

void InitSceneManager::activateSdks() {
    for (auto& entry : sdkObjs) {
        engine::SceneObject* o = entry.get();
        if (!o || o->activeSelf()) continue;
        // Each service in its own guard: one that fails must not keep the others off. The
        // engine catches a failing hook itself and logs it, so an error line written while
        // the object switches on counts as a failed activation too.
        std::string failure;
        try {
            engine::LogCapture during;
            o->setActive(true);
            for (const auto& line : during.lines())
                if (line.level == engine::LogLevel::Error && failure.empty()) failure = line.text;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (failure.empty()) engine::log().info("[Init] Activated SDK object: {}", o->name());
        else engine::log().error("[Init] Failed to activate {0}: {1}", o->name(), failure);
    }
    sdksActivated = true;
}

void InitSceneManager::destroyed() {
    auto* tweens = runtime().service<engine::TweenManager>();
    if (!tweens) return;
    if (logoImage) tweens->cancel(logoImage->object());
    if (studioText) tweens->cancel(studioText->object());
}

}  // namespace Quorvath
