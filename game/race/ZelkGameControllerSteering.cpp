// The run controller during the run: input and steering, the camera and ground follow, the
// score, pause, restart and the way back to the menu.
#include "game/race/ZelkGameController.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Angles.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/ui/Slider.hpp"
#include "game/common/Gen.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/util/AnimationParts.hpp"
#include "game/util/RenderParts.hpp"
#include "game/util/Saturating.hpp"
#include "game/util/UiParts.hpp"

namespace Quorvath {

namespace {

constexpr const char* kHorizontalAxis = "Horizontal";
constexpr const char* kVerticalAxis = "Vertical";
constexpr const char* kWheelChild = "Wheel";

using ui_parts::setActiveIf;

}  // namespace

// ---- input, steering, camera follow ----------------------------------------------------------

void ZelkGameController::frame() {
    // The gates run in a fixed order: run started, delay spent, input available, game over.
    // Steering and pausing come last, so neither works once isGameOver is set.
    if (!gameStarted) return;
    if (startDelay > 0) {
        // The frame that takes the delay to zero or below still returns. With a delay of 1 and
        // frames of 0.25 s, four frames count down and the fifth is the first to read input.
        startDelay -= runtime().time().deltaTime;
        return;
    }
    auto* input = runtime().service<engine::Input>();
    if (!input) return;

    // GameOver sets this flag before its own wait, so both keys already work while the game-over
    // screen is still pending.
    if (isGameOver) {
        if (input->buttonDown(confirmButton)) Restart();
        if (input->buttonDown(pauseButton)) MainMenu();
        return;
    }

    if (playerObject) steer(*input);
    // Read on paused frames too, since the same key has to resume the run.
    if (input->buttonDown(pauseButton)) {
        if (isPaused) Unpause();
        else Pause(true);
    }
}

// Chooses one input source per frame. The directional branch sets a target point and leaves
// playerDirection as it was, yet Rotate still receives that value.
void ZelkGameController::steer(engine::Input& input) {
    ZelkCar& car = *playerObject;
    if (input.mobilePlatform()) {
        engine::Slider* wheel = steeringWheel.get();
        // A wheel that is hidden counts as absent, and touches then steer by screen half.
        if (wheel && wheel->object().activeInHierarchy()) {
            if (input.pointerHeld()) {
                playerDirection = wheel->value();
            } else {
                // Letting go recentres both the value and the slider; otherwise the knob would
                // stay where it was released.
                playerDirection = 0;
                wheel->setValue(0);
            }
            engine::SceneObject& wheelImage =
                engine::require(wheel->object().childNamed(kWheelChild), "steering wheel child \"Wheel\"");
            wheelImage.transform().setEulerAngles({0, 0, -100 * playerDirection});
        } else if (input.pointerHeld()) {
            auto* screen = runtime().service<engine::Screen>();
            // On a width of 1080 the middle is 540, so a touch at 541 steers right.
            const float half = screen ? static_cast<float>(screen->width()) / 2 : 0;
            // Exactly on the middle column steers left.
            playerDirection = input.pointerPosition().x > half ? 1.0f : -1.0f;
        } else {
            playerDirection = 0;
        }
    } else if (directionalControls) {
        const engine::Vec3 p = car.transform().position();
        // The target's height is the car's height added to itself, as the game has always done.
        car.targetPosition = {p.x + 5 * input.axis(kHorizontalAxis), p.y + p.y, p.z + 5 * input.axis(kVerticalAxis)};
    } else {
        playerDirection = input.axis(kHorizontalAxis);
    }
    car.Rotate(playerDirection);
}

void ZelkGameController::lateFrame() {
    ZelkCar* car = playerObject.get();
    if (!car) return;
    if (cameraHolder) followWithCamera(*car);
    if (groundObject) followWithGround(*car);
}

void ZelkGameController::followWithCamera(ZelkCar& car) {
    engine::Transform& rig = cameraHolder->transform();
    // The position is copied before the turn-rate test, so a rig with rate 0 still follows the
    // car.
    rig.setPosition(car.transform().position());
    if (cameraRotate <= 0) return;
    const float a = rig.eulerAngles().y;
    const float b = car.transform().eulerAngles().y;
    // The clamp keeps a long frame from turning past the car's heading. With t at 0.1, a rig at
    // 350 degrees and a car at 10, the new yaw is 352.
    const float t = std::clamp(runtime().time().deltaTime * cameraRotate, 0.0f, 1.0f);
    // The shorter way round, and the rig keeps no pitch or roll.
    rig.setEulerAngles({0, engine::lerpAngle(a, b, t), 0});
}

void ZelkGameController::followWithGround(ZelkCar& car) {
    const engine::Vec3 p = car.transform().position();
    groundObject->transform().setPosition(p);
    // The plane moves with the car, so the texture has to shift for the ground to seem to pass by.
    // The offset comes from the absolute position and gathers no drift: x 10 at -0.4 gives -4.
    render_parts::setMainTextureOffset(*groundObject, {p.x * groundTextureSpeed, p.z * groundTextureSpeed});
}

// ---- score, health, pause ----------------------------------------------------------------------

void ZelkGameController::ScorePerSecond() { ChangeScore(scorePerSecond); }

void ZelkGameController::ChangeScore(int changeValue) {
    if (Gen::playerDieFlag) return;
    // A huge pickup value must not wrap the score round to a negative one.
    score = saturating::add(score, changeValue);
    // The score counts even without a label.
    if (auto* text = scoreText.get()) {
        ui_parts::setTextOrLogError(*text, std::to_string(score));
        animation_parts::playAnimation(*text);
    }
}

void ZelkGameController::ChangeHealth(float changeValue) {
    if (auto* car = playerObject.get()) car->ChangeHealth(changeValue);
}

void ZelkGameController::Pause(bool showMenu) {
    // Set even when no menu is shown, so the next press of the pause key resumes.
    isPaused = true;
    runtime().setTimeScale(0);
    if (showMenu) {
        setActiveIf(pauseCanvas, true);
        setActiveIf(gameCanvas, false);
    }
}

void ZelkGameController::Unpause() {
    isPaused = false;
    runtime().setTimeScale(1);
    setActiveIf(pauseCanvas, false);
    setActiveIf(gameCanvas, true);
}

void ZelkGameController::Restart() {
    // Gen's state is static and outlives a scene load, so it is reset before the scene is loaded
    // again.
    Gen::ResetMe();
    runtime().loadScene(runtime().activeSceneName());
}

void ZelkGameController::MainMenu() { runtime().loadScene(mainMenuLevelName); }

}  // namespace Quorvath
