#pragma once
// Plays a UI element's intro clip on real time, so it also plays while the game is paused
// or slowed (pause and end-of-run screens).
#include <memory>

#include "engine/animation/AnimationClip.hpp"
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Animation;
}  // namespace engine

namespace Quorvath {

class ZelkAnimateUI : public engine::Behaviour {
public:
    std::shared_ptr<engine::AnimationClip> introAnimation;  // without it the component does nothing
    bool playOnEnabled = true;                              // play the intro whenever the object becomes active

    engine::Ref<engine::Animation> animationObject;  // the clip player on the same object
    double currentTime = 0;                          // real seconds since the application started
    double previousTime = 0;
    float deltaTime = 0;      // real seconds between the last two frames
    float animationTime = 0;  // seconds of the intro already played
    bool isAnimating = false;

    static void reflect(engine::TypeBuilder<ZelkAnimateUI>& t);

    // Starts the intro from its beginning.
    void PlayAnimation();

    void created() override;
    void onEnabled() override;
    void frame() override;

private:
    double realTime() const;
    float introLength() const;
    void pose(engine::Animation& animation, float time);
};

}  // namespace Quorvath
