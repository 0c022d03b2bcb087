#pragma once
// Blinks one child object: off and on every interval, forever.
#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class ChildActivateAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> myChild;  // the blinking object
    float activationInterval = 0.5f;           // seconds between switches

    static void reflect(engine::TypeBuilder<ChildActivateAnimator>& t);

    engine::Routine AnimateChildren();

    void start() override;
};

}  // namespace Quorvath
