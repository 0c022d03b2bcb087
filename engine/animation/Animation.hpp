#pragma once
// Clip player: plays one keyframe clip at a time on its object (the default clip or one of
// `clips`, by name) and can pose the object at any time of a clip. Runs on game time, or on
// real time for intros that must play while the game is paused.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

enum class AnimationUpdateMode { GameTime = 0, RealTime = 1 };

// One clip's playback inside an Animation.
struct AnimationState {
    std::string name;  // the clip's name
    std::shared_ptr<AnimationClip> clip;
    float time = 0;  // seconds into the clip
    float speed = 1;
    bool enabled = false;  // playing
    float length() const { return clip ? clip->length : 0.0f; }
};

class Animation : public Behaviour {
public:
    std::shared_ptr<AnimationClip> defaultClip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;  // plays the default clip whenever the component becomes enabled
    AnimationUpdateMode updateMode = AnimationUpdateMode::GameTime;

    static void reflect(TypeBuilder<Animation>& t);

    // Plays the default clip from its start, stopping any other; an error line without one.
    void play();
    // Plays the clip of that name from its start; false with an error line when there is none.
    bool play(const std::string& clipName);
    bool isPlaying() const;
    bool isPlaying(const std::string& clipName) const;
    void stop();
    // The default clip's length; 0 without one.
    float length() const { return defaultClip ? defaultClip->length : 0.0f; }
    // The playback of the clip of that name (its time can be set); nullptr when there is none.
    AnimationState* state(const std::string& clipName);

    // Poses the object as every playing clip is at its current time.
    void sample();
    // Poses the object as `clip` is at time t (clamped to the clip).
    void sample(const AnimationClip& clip, float t);

    void onEnabled() override;
    void frame() override;

private:
    void syncStates();
    AnimationState* stateOf(const AnimationClip* clip);
    // The state's time folded into the clip by its wrap mode; a clip played once stops at its end.
    float wrappedTime(AnimationState& s);

    std::vector<AnimationState> states_;
};

}  // namespace engine
