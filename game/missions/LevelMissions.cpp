/*
 * Registers the level's fields under fixed names, so the type builder can reach them by string;
 * the missions list nests Mission records, which register their own fields.
 */
#include "game/missions/LevelMissions.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

void LevelMissions::reflect(engine::TypeBuilder<LevelMissions>& t) {
    t.field("levelName", &LevelMissions::levelName)
        .field("rewardTitle", &LevelMissions::rewardTitle)
        .field("opened", &LevelMissions::opened)
        .field("completed", &LevelMissions::completed)
        .field("rewardType", &LevelMissions::rewardType)
        .field("rewardValue", &LevelMissions::rewardValue)
        .field("missions", &LevelMissions::missions);
}

}  // namespace Quorvath
