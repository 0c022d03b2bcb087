/*
 * Hands its object to the runtime's delayed destruction once, in start, with removeAfterTime as
 * the delay, and does no work per frame.
 */
#include "game/race/ZelkRemoveAfterTime.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkRemoveAfterTime);

void ZelkRemoveAfterTime::reflect(engine::TypeBuilder<ZelkRemoveAfterTime>& t) {
    t.field("removeAfterTime", &ZelkRemoveAfterTime::removeAfterTime);
}

void ZelkRemoveAfterTime::start() { runtime().destroy(object(), removeAfterTime); }

}  // namespace Quorvath
