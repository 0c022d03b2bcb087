/*
 * Moves the menu camera by means of a stored target. A view request, from the menu or from the Z,
 * X and C keys, writes the target pose and raises flags; frame() then covers a share of the
 * remaining way each frame until the pose is close enough to snap. A new request during a glide
 * replaces the target, and the camera heads there from where it stands. Other code reaches the
 * camera through instance, which is empty until start() has run.
 */
#include "game/menu/MainMenuCameraSwitchManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Interpolate.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MainMenuCameraSwitchManager);

namespace {
constexpr const char* kPlayerViewLine = "Switching to Player view.";
constexpr const char* kCarViewLine = "Switching to Car view.";
constexpr const char* kInitialViewLine = "Returning to initial camera position.";
constexpr const char* kArrivedLine = "Camera reached the target position.";
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void MainMenuCameraSwitchManager::reflect(engine::TypeBuilder<MainMenuCameraSwitchManager>& t) {
    t.field("playerTransform", &MainMenuCameraSwitchManager::playerTransform);
    t.field("carTransform", &MainMenuCameraSwitchManager::carTransform);
    t.field("missionsTransform", &MainMenuCameraSwitchManager::missionsTransform);
    t.field("transitionSpeed", &MainMenuCameraSwitchManager::transitionSpeed);
    t.field("offset", &MainMenuCameraSwitchManager::offset);
    t.readOnly("targetPosition", &MainMenuCameraSwitchManager::targetPosition);
    t.readOnly("targetRotation", &MainMenuCameraSwitchManager::targetRotation);
    t.readOnly("isMoving", &MainMenuCameraSwitchManager::isMoving);
    t.readOnly("inputReceived", &MainMenuCameraSwitchManager::inputReceived);
    t.readOnly("initialPosition", &MainMenuCameraSwitchManager::initialPosition);
    t.readOnly("initialRotation", &MainMenuCameraSwitchManager::initialRotation);
    t.method("MoveToPlayer", &MainMenuCameraSwitchManager::MoveToPlayer);
    t.method("MoveToCar", &MainMenuCameraSwitchManager::MoveToCar);
    t.method("MoveToMissions", &MainMenuCameraSwitchManager::MoveToMissions);
    t.method("SetCameraToInitialPosition", &MainMenuCameraSwitchManager::SetCameraToInitialPosition);
}

// The pose the camera has at this moment is the one SetCameraToInitialPosition returns to, so
// anything that moves the camera earlier changes that home pose too.
void MainMenuCameraSwitchManager::start() {
    instance = this;
    initialPosition = transform().position();
    initialRotation = transform().rotation();
}

void MainMenuCameraSwitchManager::moveToAnchor(const engine::Ref<engine::SceneObject>& anchor) {
    // The anchor is read now: moving it later does not move the target.
    if (!anchor) {
        engine::log().warning("Camera anchor missing on {}; the camera stays", object().path());
        return;
    }
    targetPosition = anchor->transform().position();
    targetRotation = anchor->transform().rotation();
    isMoving = true;
    inputReceived = true;
}

void MainMenuCameraSwitchManager::MoveToPlayer() { moveToAnchor(playerTransform); }
void MainMenuCameraSwitchManager::MoveToCar() { moveToAnchor(carTransform); }
void MainMenuCameraSwitchManager::MoveToMissions() { moveToAnchor(missionsTransform); }

void MainMenuCameraSwitchManager::SetCameraToInitialPosition() {
    targetPosition = initialPosition;
    targetRotation = initialRotation;
    isMoving = true;
}

// Handles at most one key per frame, with Z before X before C when several go down together. The
// result is true for a handled key, even if its anchor turned out to be missing.
bool MainMenuCameraSwitchManager::readKeys() {
    auto* input = runtime().service<engine::Input>();
    if (!input) return false;
    if (input->keyDown("Z")) {
        engine::log().info(kPlayerViewLine);
        MoveToPlayer();
    } else if (input->keyDown("X")) {
        engine::log().info(kCarViewLine);
        MoveToCar();
    } else if (input->keyDown("C")) {
        engine::log().info(kInitialViewLine);
        SetCameraToInitialPosition();
        // SetCameraToInitialPosition leaves this flag alone, and frame() glides only once it is
        // set, so the key sets it here.
        inputReceived = true;
    } else {
        return false;
    }
    return true;
}

float MainMenuCameraSwitchManager::rotationGap(engine::Quat a, engine::Quat b) {
    const float dot = std::fabs(glm::dot(a, b));
    if (dot > 0.999999f) return 0;
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kDegreesPerRadian;
}

void MainMenuCameraSwitchManager::frame() {
    // 1. Keys; without one and without a glide the frame ends here.
    if (!readKeys() && !isMoving) return;
    // 2. Nothing glides before the first view request or key.
    if (!inputReceived) return;
    engine::Transform& tr = transform();
    // 3. Exponential approach of the position.
    const float t = std::clamp(transitionSpeed * runtime().time().deltaTime, 0.0f, 1.0f);
    // At speed 2 a frame of 0.02 s gives t = 0.04, so 4 percent of the remaining way is covered. A
    // frame of half a second or more gives t = 1 and lands on the target without overshooting.
    const engine::Vec3 position = tr.position() + (targetPosition - tr.position()) * t;
    // 4. The same factor for the rotation.
    const engine::Quat rotation = engine::nlerp(tr.rotation(), targetRotation, t);
    tr.setPositionAndRotation(position, rotation);
    // 5. Snap once close enough.
    if (glm::distance(position, targetPosition) < kSnapDistance &&
        rotationGap(rotation, targetRotation) < kSnapDegrees) {
        engine::log().info(kArrivedLine);
        // While t stays below 1 each step leaves a remainder, so the exact pose is written once to
        // end the glide.
        tr.setPositionAndRotation(targetPosition, targetRotation);
        isMoving = false;
    }
}

}  // namespace Quorvath
