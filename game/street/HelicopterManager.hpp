#pragma once
// The police helicopter: hovers above the player car and faces a point just above it.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class HelicopterManager : public engine::Behaviour {
public:
    static constexpr const char* kNoPlayerError = "No object with tag 'Player' found in the scene.";

    engine::Ref<engine::SceneObject> playerCar;  // followed; found by tag at start when not set
    float followSpeed = 5;                       // approach speed, units per second
    float hoverHeight = 10;                      // height above the car
    float rotationSpeed = 2;                     // turn fraction per second
    float lookAboveOffset = 2;                   // faces the point this far above the car
    engine::Vec3 targetPosition{0, 0, 0};        // the current hover point

    static void reflect(engine::TypeBuilder<HelicopterManager>& t);

    void start() override;
    void frame() override;
};

}  // namespace Quorvath
