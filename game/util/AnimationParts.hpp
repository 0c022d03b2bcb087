#pragma once
// Clip animations by object, and the camera rig's hit shake.

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath::animation_parts {

// Plays the default clip of the animation on `o`, if it carries one; an animation without a
// default clip gets the engine's error line.
void playAnimation(engine::SceneObject& o);
// Plays it only when there is a default clip to play: a bare component has nothing to show,
// and nothing is logged.
void playAnimationIfClip(engine::SceneObject& o);
// Plays the animation on the main camera's topmost ancestor (the camera rig); both required.
void shakeCameraRig();

}  // namespace Quorvath::animation_parts
