/*
 * Claims a static handle for the first copy and marks its object persistent.
 */
#include "game/shell/NonDestroyable.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(NonDestroyable);

engine::Ref<NonDestroyable> NonDestroyable::instance;

void NonDestroyable::reflect(engine::TypeBuilder<NonDestroyable>&) {}

void NonDestroyable::created() {
    // A holder already being destroyed doesn't count, so a new copy can take over before the old
    // one is gone.
    if (instance && instance.get() != this && !instance->destroying()) {
        runtime().destroy(object());
        return;
    }
    instance = this;
    runtime().markPersistent(object());
}

}  // namespace Quorvath
