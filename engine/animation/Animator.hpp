#pragma once
// State player driven by name: the controller is a list of states (name, length, speed,
// loop) and a default state; parameters (bools, floats, integers, triggers) are kept for the
// game to set and read. Advances in its frame hook on game time, or on unscaled time.
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one pass at speed 1
    float speed = 1;
    bool loop = true;
    static void reflect(TypeBuilder<AnimatorState>& t);
};

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

class Animator : public Behaviour {
public:
    // play()'s default time: a state that is already playing keeps going, another starts at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    float speed = 1;           // playback speed of every state
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static void reflect(TypeBuilder<Animator>& t);

    // Switches to a state by name at a normalised time (0 = its start). An unknown state or a
    // layer other than -1 and 0 logs a warning and changes nothing.
    bool play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    bool hasState(const std::string& stateName) const { return find(stateName) >= 0; }

    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    bool getBool(const std::string& name) const;
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(const std::string& name) const;
    void setInteger(const std::string& name, int v) { ints_[name] = v; }
    int getInteger(const std::string& name) const;
    void setTrigger(const std::string& name) { triggers_.insert(name); }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

    // Empty and 0 while no state plays (no states at all).
    std::string currentStateName() const;
    // Seconds one pass of the current state takes at its own speed.
    float currentStateLength() const;
    // 0 at the state's start, 1 at its end; a looping state wraps back below 1.
    float currentNormalizedTime() const;

    void start() override;
    void frame() override;

private:
    int find(const std::string& name) const;
    void enterDefault();
    const AnimatorState* current() const;

    int current_ = -1;
    float time_ = 0;  // seconds into the current state
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::set<std::string> triggers_;
};

}  // namespace engine
