#pragma once
// The elastic pop-in of a rebuilt scenery object: grows from nothing to its own scale.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class MainMenuThemeItem : public engine::Behaviour {
public:
    float bounceAnimationDuration = 1;  // seconds
    engine::Vec3 targetScale{1, 1, 1};  // the scale the pop-in ends at; taken at start

    static void reflect(engine::TypeBuilder<MainMenuThemeItem>& t);

    void start() override;

    void PlayBounceAnimation();
    static float EaseOutElastic(float t);

private:
    engine::Routine bounce();
};

}  // namespace Quorvath
