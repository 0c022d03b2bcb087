#pragma once
// Makes a UI element pulse in size, once or endlessly, to draw the eye to it. Starts by itself
// the first time the component starts; ResetScaleTween stops it and puts the size back.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/tween/Easing.hpp"

namespace Quorvath {

class ScaleTweenManager : public engine::Behaviour {
public:
    engine::Vec3 targetScale{1.2f, 1.2f, 1.2f};  // local scale at the peak
    float speed = 0.5f;                          // seconds of each leg, up and down
    engine::Ease easeType = engine::Ease::OutBack;
    bool loop = false;                    // pulse forever instead of once
    engine::Vec3 originalScale{1, 1, 1};  // the local scale when it started

    static void reflect(engine::TypeBuilder<ScaleTweenManager>& t);

    void start() override;

    // Cancels the pulse (no scale back), restores the size and disables the component.
    void ResetScaleTween();
};

}  // namespace Quorvath
