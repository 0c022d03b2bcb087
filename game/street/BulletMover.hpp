#pragma once
// Flies a bullet straight on game time; it collides with nothing by itself.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class BulletMover : public engine::Behaviour {
public:
    float speed = 0;                  // units per second, set by the gun
    engine::Vec3 direction{0, 0, 0};  // world direction, set by the gun

    static void reflect(engine::TypeBuilder<BulletMover>& t);

    void SetSpeed(float newSpeed, engine::Vec3 newDirection);

    void frame() override;
};

}  // namespace Quorvath
