/*
 * Registers the four data members of a mission by name, so that lists of missions can be handled
 * through reflection.
 */
#include "game/missions/Mission.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

void Mission::reflect(engine::TypeBuilder<Mission>& t) {
    t.field("title", &Mission::title)
        .field("isCompleted", &Mission::isCompleted)
        .field("missionType", &Mission::missionType)
        .field("neededValue", &Mission::neededValue);
}

}  // namespace Quorvath
