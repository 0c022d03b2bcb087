#pragma once
// The physics, UI, animation and audio calls of the vehicle actor, in one place: the ground and
// whisker rays, the health bars' fill images, the health label, animator states, the camera
// rig's hit shake, colliders and the siren.
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/math/Types.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {
class SceneObject;
class Image;
class Animator;
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Quorvath::car_parts {

// Straight down from `origin`, at most `length`, against the layers of `layerMask` only.
std::optional<engine::RaycastHit> groundRay(engine::Vec3 origin, int layerMask, float length);
// Along `direction` against every layer but the ray-ignoring one, trigger colliders included;
// the object of the closest collider hit, or nullptr.
engine::SceneObject* whiskerRay(engine::Vec3 origin, engine::Vec3 direction, float length);

// The fill image on `o` (nullptr for a missing object or one without an image).
engine::Image* fillImage(engine::SceneObject* o);
void setFill(engine::Image& image, float amount);
// The text label on `o` shows `value` as decimal text; skipped when it has none.
void showNumber(engine::SceneObject& o, float value);

// The animator on `o` itself into `out` (left empty when it has none).
void findAnimator(engine::SceneObject& o, engine::Ref<engine::Animator>& out);
void playState(engine::Animator& animator, const std::string& state);

// Plays the animation on the main camera's topmost ancestor (the camera rig); both required.
void shakeCameraRig();
// Switches the first collider on `o` on or off; required.
void switchCollider(engine::SceneObject& o, bool on);
// Switches the box collider on `o` off; required.
void switchOffBoxCollider(engine::SceneObject& o);
// The audio source on `o` itself; required.
engine::AudioSource& audioSource(engine::SceneObject& o);
void playClip(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip);
void mute(engine::AudioSource& source);

}  // namespace Quorvath::car_parts
