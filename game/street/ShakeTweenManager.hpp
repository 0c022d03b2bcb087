#pragma once
// Shakes a UI element sideways (or along the diagonal) with a punch curve. Starts by itself the
// first time the component starts; PlayShake restarts it, ResetShakeTween stops it.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class ShakeTweenManager : public engine::Behaviour {
public:
    float shakeStrength = 10;           // amplitude in local units
    float shakeDuration = 0.5f;         // seconds; each leg lasts a quarter of it
    int loopCount = -1;                 // out-and-back repetitions; -1 forever
    bool shakeXOnly = true;             // along local x only, else along (1, 1, 1)
    engine::Vec3 originalPos{0, 0, 0};  // the local position when it started
    int tweenId = -1;                   // the running shake

    static void reflect(engine::TypeBuilder<ShakeTweenManager>& t);

    void start() override;

    void PlayShake();
    // Cancels the shake, restores the position and disables the component.
    void ResetShakeTween();
};

}  // namespace Quorvath
