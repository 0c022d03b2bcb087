#pragma once
// A stand-alone lock wobble for any lock icon in the scene, moving as a closed billboard's
// lock does. It wobbles from the start; scene bindings stop and restart it.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class LockAnimationEffect : public engine::Behaviour {
public:
    static constexpr const char* kMissingLock = "Lock Icon is not assigned!";

    engine::Ref<engine::SceneObject> lockIcon;  // the lock to wobble
    float shakeAmount = 0.1f;                   // radius of the wobble, local units
    float shakeSpeed = 10;                      // radians per second
    float resetSpeed = 5;                       // rate of the return to rest
    // Captured at set-up.
    engine::Vec3 originalPosition{0, 0, 0};
    engine::Quat originalRotation{1, 0, 0, 0};
    bool isShaking = false;
    bool isResetting = false;

    static void reflect(engine::TypeBuilder<LockAnimationEffect>& t);

    void start() override;
    void frame() override;

    void StartShake();
    void StopShake();
    void Shake();
    void SmoothReset();

private:
    bool ready_ = false;  // the lock was there at set-up
};

}  // namespace Quorvath
