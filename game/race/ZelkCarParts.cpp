/*
 * Stateless free functions that wrap single engine calls, so the vehicle code can cast rays and
 * drive UI, animators, colliders and sound without touching those engine classes itself. They work
 * on their arguments, apart from the rays, which query the physics world, and the camera shake,
 * which looks up the main camera on each call. Parts treated as optional give null, an empty
 * reference or no change when absent; those fetched through engine::require must exist.
 */
#include "game/race/ZelkCarParts.hpp"

#include <fmt/format.h>

#include "engine/animation/Animation.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/MissingPart.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvath::car_parts {

// The ground is solid: trigger volumes on its layer are not ground.
std::optional<engine::RaycastHit> groundRay(engine::Vec3 origin, int layerMask, float length) {
    return engine::raycast(origin, -engine::kUp, length, layerMask, engine::QueryTriggers::Ignore);
}

// Cars carry trigger boxes, so the whiskers must see triggers to see them.
engine::SceneObject* whiskerRay(engine::Vec3 origin, engine::Vec3 direction, float length) {
    auto hit = engine::raycast(origin, direction, length, engine::kDefaultRaycastLayers, engine::QueryTriggers::Use);
    // A miss becomes nullptr and the hit's other details are dropped, so callers learn only which
    // object was met.
    return hit ? hit->object : nullptr;
}

engine::Image* fillImage(engine::SceneObject* o) { return o ? o->getComponent<engine::Image>() : nullptr; }

void setFill(engine::Image& image, float amount) { image.setFillAmount(amount); }

void showNumber(engine::SceneObject& o, float value) {
    // The default format gives the shortest text that reads back as the same float, so 62.5 shows
    // as 62.5 without padding zeros.
    if (auto* label = o.getComponent<engine::Text>()) label->text = fmt::format("{}", value);
}

void findAnimator(engine::SceneObject& o, engine::Ref<engine::Animator>& out) {
    // Assigned even when nothing is found, so a reference held from before is cleared.
    out = o.getComponent<engine::Animator>();
}

// A state already playing keeps its time, so calling this every frame does not restart it.
void playState(engine::Animator& animator, const std::string& state) { animator.play(state); }

void shakeCameraRig() {
    engine::Camera& camera = engine::require(engine::Camera::main(), "main camera");
    engine::SceneObject& rig = camera.object().root();
    engine::require(rig.getComponent<engine::Animation>(), "animation on the camera rig").play();
}

void switchCollider(engine::SceneObject& o, bool on) {
    // Asking for the base type accepts a collider of any shape, unlike switchOffBoxCollider below.
    engine::require(o.getComponent<engine::Collider>(), "collider on the player's object").setEnabled(on);
}

void switchOffBoxCollider(engine::SceneObject& o) {
    engine::require(o.getComponent<engine::BoxCollider>(), "box collider on the player's object").setEnabled(false);
}

engine::AudioSource& audioSource(engine::SceneObject& o) {
    return engine::require(o.getComponent<engine::AudioSource>(), "audio source on the police actor");
}

void playClip(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
    // The clip goes in before play(), which starts what the source holds at that moment.
    source.clip = std::move(clip);
    source.play();
}

void mute(engine::AudioSource& source) { source.mute = true; }

}  // namespace Quorvath::car_parts
