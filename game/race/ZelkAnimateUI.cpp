#include "game/race/ZelkAnimateUI.hpp"

#include "engine/animation/Animation.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkAnimateUI);

void ZelkAnimateUI::reflect(engine::TypeBuilder<ZelkAnimateUI>& t) {
    t.field("introAnimation", &ZelkAnimateUI::introAnimation);
    t.field("playOnEnabled", &ZelkAnimateUI::playOnEnabled);
    // Run state, for reads by name.
    t.readOnly("animationTime", &ZelkAnimateUI::animationTime);
    t.readOnly("isAnimating", &ZelkAnimateUI::isAnimating);

    t.method("PlayAnimation", &ZelkAnimateUI::PlayAnimation);
}

double ZelkAnimateUI::realTime() const { return runtime().time().realtimeSinceStartup; }

void ZelkAnimateUI::created() {
    currentTime = previousTime = realTime();
    animationObject = object().getComponent<engine::Animation>();
}

void ZelkAnimateUI::onEnabled() {
    if (playOnEnabled) PlayAnimation();
}

void ZelkAnimateUI::PlayAnimation() {
    if (!introAnimation) return;
    engine::Animation* animation = animationObject.get();
    if (!animation) {
        engine::log().error("ZelkAnimateUI on \"{}\": no Animation component to play the intro with", object().path());
        return;
    }
    animationTime = 0;
    currentTime = previousTime = realTime();
    isAnimating = true;
    animation->play();
}

void ZelkAnimateUI::frame() {
    if (!introAnimation || !isAnimating) return;
    engine::Animation* animation = animationObject.get();
    if (!animation) {
        isAnimating = false;
        return;
    }

    currentTime = realTime();
    deltaTime = static_cast<float>(currentTime - previousTime);
    previousTime = currentTime;

    pose(*animation, animationTime);
    animationTime += deltaTime;

    const float length = introLength();
    if (animationTime >= length) {
        pose(*animation, length);
        isAnimating = false;
    }
}

// The default clip's length decides the end; an Animation without one falls back to the
// intro's own length so the intro still finishes.
float ZelkAnimateUI::introLength() const {
    const engine::Animation* animation = animationObject.get();
    if (animation && animation->defaultClip) return animation->length();
    return introAnimation ? introAnimation->length : 0.0f;
}

// Sets the intro's playback to `time` and poses the object there. The player keeps that time,
// so its own game-time update (halted while paused) does not pull the pose back.
void ZelkAnimateUI::pose(engine::Animation& animation, float time) {
    if (engine::AnimationState* state = animation.state(introAnimation->name)) state->time = time;
    animation.sample(*introAnimation, time);
}

}  // namespace Quorvath
