/*
 * Reflects a character entry's name and selectable flag, without registering it as a component.
 */
#include "game/menu/Players.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

void Players::reflect(engine::TypeBuilder<Players>& t) {
    t.field("playerName", &Players::playerName);
    t.field("opened", &Players::opened);
}

}  // namespace Quorvath
