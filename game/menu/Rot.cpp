/*
 * Turns the object each frame, scaled by frame time so the speed holds at any frame rate.
 */
#include "game/menu/Rot.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(Rot);

void Rot::reflect(engine::TypeBuilder<Rot>& t) { t.field("rot", &Rot::rot); }

void Rot::frame() { transform().rotate(rot * runtime().time().deltaTime); }

}  // namespace Quorvath
