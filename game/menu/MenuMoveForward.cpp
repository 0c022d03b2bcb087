/*
 * Shifts the object along one axis each frame, scaled by frame time, and destroys it once its new
 * position passes the bound.
 */
#include "game/menu/MenuMoveForward.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MenuMoveForward);

void MenuMoveForward::reflect(engine::TypeBuilder<MenuMoveForward>& t) {
    t.field("moveDirection", &MenuMoveForward::moveDirection);
    t.field("moveSpeed", &MenuMoveForward::moveSpeed);
    t.method("SetMySpeed", &MenuMoveForward::SetMySpeed);
}

void MenuMoveForward::frame() {
    engine::Transform& tr = transform();
    engine::Vec3 direction{0, 0, -1};
    if (moveDirection == MoveDirection::X) direction = {1, 0, 0};
    else if (moveDirection == MoveDirection::Y) direction = {0, 1, 0};
    const engine::Vec3 p = tr.position() + direction * moveSpeed * runtime().time().deltaTime;
    tr.setPosition(p);
    bool left = false;
    // Z runs towards negative values, so its bound is mirrored. At speed 5 a frame of 0.02 seconds
    // takes z from -19.95 to -20.05, and the object goes. The test covers just the side that a
    // positive speed leads to.
    switch (moveDirection) {
        case MoveDirection::X:
            left = p.x > kLeaveBound;
            break;
        case MoveDirection::Y:
            left = p.y > kLeaveBound;
            break;
        case MoveDirection::Z:
            left = p.z < -kLeaveBound;
            break;
    }
    if (left) runtime().destroy(object());
}

}  // namespace Quorvath
