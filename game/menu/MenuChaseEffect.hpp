#pragma once
// What the menu's chase props share: each sways on a small closed path around where it stood
// at start, x on the cosine and y, z on the sine of timer × moveSpeed.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class MenuChaseEffect : public engine::Behaviour {
public:
    float moveSpeed = 0.5f;  // radians of the path per second
    float moveDistanceZ = 0.5f;
    float moveDistanceX = 0.5f;
    engine::Vec3 startPosition{0, 0, 0};  // world position at start
    float timer = 0;                      // seconds since start

    static void reflect(engine::TypeBuilder<MenuChaseEffect>& t);

    void start() override;
    void frame() override;

protected:
    // How far the prop rises and sinks; 0 keeps it at its own height.
    virtual float heightReach() const { return 0; }
};

}  // namespace Quorvath
