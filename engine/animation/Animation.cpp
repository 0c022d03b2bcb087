/*
 * Advances keyframe clips in time and writes their poses to the object's transform and colour
 * alpha. Playback lives in a list of states built from the public clip fields when a clip is
 * looked up by name. Starting a clip enables its state alone; each frame then moves the enabled
 * state on, folds its time by the wrap mode and applies the pose.
 */
#include "engine/animation/Animation.hpp"

#include <cmath>

#include "engine/animation/ObjectColor.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation);

void Animation::reflect(TypeBuilder<Animation>& t) {
    t.field("defaultClip", &Animation::defaultClip);
    t.field("clips", &Animation::clips);
    t.field("playAutomatically", &Animation::playAutomatically);
    t.field("updateMode", &Animation::updateMode);
    t.method("Play", static_cast<void (Animation::*)()>(&Animation::play));
    t.method("Stop", &Animation::stop);
}

// Adds a state for each clip that has none yet, so clips assigned at run time are found at the
// next lookup and running states keep their time. Null and repeated clips are skipped. States are
// never removed here, and an addition can move the list, so a pointer from an earlier lookup may
// no longer hold.
void Animation::syncStates() {
    auto add = [&](const std::shared_ptr<AnimationClip>& c) {
        if (c && !stateOf(c.get())) states_.push_back(AnimationState{c->name, c, 0, 1, false});
    };
    add(defaultClip);
    for (auto& c : clips) add(c);
}

AnimationState* Animation::stateOf(const AnimationClip* clip) {
    for (auto& s : states_)
        if (s.clip.get() == clip) return &s;
    return nullptr;
}

AnimationState* Animation::state(const std::string& clipName) {
    syncStates();
    for (auto& s : states_)
        if (s.name == clipName) return &s;
    return nullptr;
}

void Animation::play() {
    if (!defaultClip) {
        log().error("Animation on \"{}\": no default clip to play", object().path());
        return;
    }
    play(defaultClip->name);
}

bool Animation::play(const std::string& clipName) {
    AnimationState* target = state(clipName);
    if (!target) {
        log().error("Animation on \"{}\": no clip named \"{}\"", object().path(), clipName);
        return false;
    }
    for (auto& s : states_) s.enabled = false;
    target->enabled = true;
    target->time = 0;
    // Poses the object at once, so it doesn't keep its old pose until the next frame().
    sample(*target->clip, 0);
    return true;
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::isPlaying(const std::string& clipName) const {
    for (auto& s : states_)
        if (s.enabled && s.name == clipName) return true;
    return false;
}

void Animation::stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::sample() {
    for (auto& s : states_)
        if (s.enabled && s.clip) sample(*s.clip, s.time);
}

// A curve the clip lacks leaves that part of the object as it is.
void Animation::sample(const AnimationClip& clip, float t) {
    const ClipPose pose = clip.sample(t);
    Transform& tr = transform();
    if (pose.position) tr.setLocalPosition(*pose.position);
    if (pose.rotation) tr.setLocalEulerAngles(*pose.rotation);
    if (pose.scale) tr.setLocalScale(*pose.scale);
    if (pose.alpha) ObjectColor::setAlpha(object(), *pose.alpha);
}

void Animation::onEnabled() {
    if (playAutomatically && defaultClip) play();
}

// With a length of 2, a time of 3 becomes 1 under Loop, while PingPong keeps 3 and returns 1, on
// its way back. ClampForever returns 2 and stays enabled, so it still counts as playing. A zero
// length returns early, which keeps fmod from dividing by zero.
float Animation::wrappedTime(AnimationState& s) {
    const float len = s.length();
    if (s.time < len || len <= 0) {
        if (len <= 0 && s.clip->wrapMode == WrapMode::Once) s.enabled = false;
        return s.time;
    }
    switch (s.clip->wrapMode) {
        case WrapMode::Loop:
            s.time = std::fmod(s.time, len);
            return s.time;
        case WrapMode::PingPong:
            s.time = std::fmod(s.time, 2 * len);
            return s.time <= len ? s.time : 2 * len - s.time;
        case WrapMode::ClampForever:
            return len;
        case WrapMode::Once:
            break;
    }
    s.time = len;
    s.enabled = false;
    return len;
}

void Animation::frame() {
    const Time& time = runtime().time();
    const float dt = updateMode == AnimationUpdateMode::RealTime ? time.unscaledDeltaTime : time.deltaTime;
    for (auto& s : states_) {
        if (!s.enabled || !s.clip) continue;
        s.time += dt * s.speed;
        const float t = wrappedTime(s);
        // Also runs when wrappedTime has just disabled the state, so a clip played once still ends
        // on its final pose.
        sample(*s.clip, t);
    }
}

}  // namespace engine
