#pragma once
// One group of the menu scenery spawner: a themed resource folder and how often it spawns.
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Resources;
}

namespace Quorvath {

struct SpawnGroup {
    std::string name;           // label in log lines
    std::string resourcesPath;  // folder of the group's templates, ending in a theme name
    float spawnInterval = 0;    // seconds, when randomFlag is clear
    bool randomFlag = false;    // draw the interval at random instead
    float randomMinInterval = 1;
    float randomMaxInterval = 2;
    bool randomSpawn = false;                                      // pick the template at random instead of in turn
    std::vector<engine::Ref<engine::SceneObject>> objectsToSpawn;  // loaded from resourcesPath

    static void reflect(engine::TypeBuilder<SpawnGroup>& t);

    void LoadObjectsFromResources(engine::Resources& resources);
};

}  // namespace Quorvath
