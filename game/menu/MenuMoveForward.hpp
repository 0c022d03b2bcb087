#pragma once
// Moves menu scenery along the street and removes it once it has left.
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class MenuMoveForward : public engine::Behaviour {
public:
    enum class MoveDirection { X = 0, Y = 1, Z = 2 };
    static constexpr float kLeaveBound = 20;  // past this the object has left the street

    MoveDirection moveDirection = MoveDirection::Z;
    float moveSpeed = 5;  // units per second

    static void reflect(engine::TypeBuilder<MenuMoveForward>& t);

    void frame() override;

    void SetMySpeed(float speed) { moveSpeed = speed; }
};

}  // namespace Quorvath
