#pragma once
// Glides the menu camera between the character, car and carousel anchors and its own starting
// pose: an exponential approach per frame that snaps onto the target once close enough.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class MainMenuCameraSwitchManager : public engine::Behaviour {
public:
    static constexpr float kSnapDistance = 0.01f;
    static constexpr float kSnapDegrees = 0.1f;

    engine::Ref<engine::SceneObject> playerTransform;    // character view anchor
    engine::Ref<engine::SceneObject> carTransform;       // car view anchor
    engine::Ref<engine::SceneObject> missionsTransform;  // carousel view anchor
    float transitionSpeed = 2;                           // glide rate per second
    engine::Vec3 offset{0, 5, -10};                      // kept for the data; no operation uses it
    engine::Vec3 targetPosition{0, 0, 0};
    engine::Quat targetRotation{0, 0, 0, 0};
    bool isMoving = false;
    bool inputReceived = false;  // set by the first view request or key and never cleared
    engine::Vec3 initialPosition{0, 0, 0};
    engine::Quat initialRotation{1, 0, 0, 0};

    // Set at start.
    static inline engine::Ref<MainMenuCameraSwitchManager> instance;

    static void reflect(engine::TypeBuilder<MainMenuCameraSwitchManager>& t);

    void start() override;
    void frame() override;

    void MoveToPlayer();
    void MoveToCar();
    void MoveToMissions();
    void SetCameraToInitialPosition();

    // Angle in degrees between two rotations, 0 when they are all but equal.
    static float rotationGap(engine::Quat a, engine::Quat b);

private:
    void moveToAnchor(const engine::Ref<engine::SceneObject>& anchor);
    bool readKeys();
};

}  // namespace Quorvath
