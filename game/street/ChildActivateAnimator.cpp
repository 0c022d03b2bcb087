/*
 * Runs one endless routine from start that switches a referenced object off and on in turn.
 */
#include "game/street/ChildActivateAnimator.hpp"

#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ChildActivateAnimator);

void ChildActivateAnimator::reflect(engine::TypeBuilder<ChildActivateAnimator>& t) {
    t.field("myChild", &ChildActivateAnimator::myChild)
        .field("activationInterval", &ChildActivateAnimator::activationInterval);

    t.method("AnimateChildren", &ChildActivateAnimator::AnimateChildren);
}

void ChildActivateAnimator::start() { startRoutine(AnimateChildren()); }

engine::Routine ChildActivateAnimator::AnimateChildren() {
    // Each switch follows a wait, so the child keeps its initial state for the first interval; at
    // 0.5 s a full cycle takes 1 s. The reference is tested after each wait because the child may
    // have gone meanwhile.
    while (true) {
        co_await engine::waitSeconds(activationInterval);
        if (myChild) myChild->setActive(false);
        co_await engine::waitSeconds(activationInterval);
        if (myChild) myChild->setActive(true);
    }
}

}  // namespace Quorvath
