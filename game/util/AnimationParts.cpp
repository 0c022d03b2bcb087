/*
 * Starts clip animations on objects: the first two functions pass over an object without an
 * animation, while the camera shake insists on its parts.
 */
#include "game/util/AnimationParts.hpp"

#include "engine/animation/Animation.hpp"
#include "engine/base/MissingPart.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/render/Camera.hpp"

namespace Quorvath::animation_parts {

void playAnimation(engine::SceneObject& o) {
    if (auto* animation = o.getComponent<engine::Animation>()) animation->play();
}

void playAnimationIfClip(engine::SceneObject& o) {
    // The null test comes first, so defaultClip is read only from a component that exists.
    if (auto* animation = o.getComponent<engine::Animation>(); animation && animation->defaultClip) animation->play();
}

void shakeCameraRig() {
    engine::Camera& camera = engine::require(engine::Camera::main(), "main camera");
    engine::SceneObject& rig = camera.object().root();
    engine::require(rig.getComponent<engine::Animation>(), "animation on the camera rig").play();
}

}  // namespace Quorvath::animation_parts
