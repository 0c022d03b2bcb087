/*
 * Plays named states by keeping one index and a position in seconds. play() enters a state by
 * name, and enterDefault() fills in when no valid state is current; frame() then moves the
 * position and wraps or clamps it to the state's length. The current-state getters go through
 * current(), so they give neutral values without one.
 */
#include "engine/animation/Animator.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

void AnimatorState::reflect(TypeBuilder<AnimatorState>& t) {
    t.field("name", &AnimatorState::name)
        .field("length", &AnimatorState::length)
        .field("speed", &AnimatorState::speed)
        .field("loop", &AnimatorState::loop);
}

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("states", &Animator::states);
    t.field("defaultState", &Animator::defaultState);
    t.field("speed", &Animator::speed);
    t.field("applyRootMotion", &Animator::applyRootMotion);
    t.field("updateMode", &Animator::updateMode);
}

// The first match wins when two states share a name.
int Animator::find(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// states is public and can shrink after a state was entered, so the index is checked on each call
// before use.
const AnimatorState* Animator::current() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? &states[static_cast<size_t>(current_)]
                                                                       : nullptr;
}

void Animator::enterDefault() {
    // A valid current state is left alone, so a play() made before start() is not overridden and
    // frame() can call this each time.
    if (current() || states.empty()) return;
    int i = defaultState.empty() ? 0 : find(defaultState);
    if (i < 0) {
        log().warning("Animator on \"{}\": no default state \"{}\"; using \"{}\"", object().path(), defaultState,
                      states.front().name);
        i = 0;
    }
    current_ = i;
    time_ = 0;
}

bool Animator::play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        log().warning("Animator on \"{}\": no layer {} (playing \"{}\")", object().path(), layer, stateName);
        return false;
    }
    const int i = find(stateName);
    if (i < 0) {
        log().warning("Animator on \"{}\": no state named \"{}\"", object().path(), stateName);
        return false;
    }
    // NaN compares unequal even to itself, so it needs its own test to count as keep.
    const bool keep = std::isnan(normalizedTime) || normalizedTime == kKeepTime;
    if (keep && i == current_) return true;
    current_ = i;
    const float length = states[static_cast<size_t>(i)].length;
    // A normalised 0.25 on a 2-second state gives 0.5 s.
    time_ = keep || length <= 0 ? 0.0f : normalizedTime * length;
    return true;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

std::string Animator::currentStateName() const {
    const AnimatorState* s = current();
    return s ? s->name : std::string();
}

float Animator::currentStateLength() const {
    const AnimatorState* s = current();
    if (!s) return 0;
    // A 3-second state at speed 2 or -2 takes 1.5 s; speed 0 gives the plain length instead of a
    // division by zero.
    return s->speed != 0 ? s->length / std::fabs(s->speed) : s->length;
}

float Animator::currentNormalizedTime() const {
    const AnimatorState* s = current();
    if (!s) return 0;
    return s->length > 0 ? time_ / s->length : 1.0f;
}

void Animator::start() { enterDefault(); }

void Animator::frame() {
    // Repeated here so that states added or removed after start() still lead to a default.
    enterDefault();
    const AnimatorState* s = current();
    if (!s) return;
    const Time& t = runtime().time();
    const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
    time_ += dt * speed * s->speed;
    if (s->length <= 0) {
        time_ = 0;
    } else if (s->loop) {
        time_ = std::fmod(time_, s->length);
        // fmod keeps the sign, so backward play needs this shift: in a 2-second loop, -0.3 becomes
        // 1.7.
        if (time_ < 0) time_ += s->length;
    } else {
        time_ = std::clamp(time_, 0.0f, s->length);
    }
}

}  // namespace engine
