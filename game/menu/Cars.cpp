/*
 * Describes a catalogue entry to the reflection system: each field, ownership and price included,
 * is registered under its own name, and the entry has no further logic.
 */
#include "game/menu/Cars.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

void Cars::reflect(engine::TypeBuilder<Cars>& t) {
    t.field("carName", &Cars::carName);
    t.field("opened", &Cars::opened);
    t.field("price", &Cars::price);
    t.field("neededVideosToUnlock", &Cars::neededVideosToUnlock);
    t.field("speed", &Cars::speed);
    t.field("rotateSpeed", &Cars::rotateSpeed);
    t.field("health", &Cars::health);
    t.field("damage", &Cars::damage);
}

}  // namespace Quorvath
