/*
 * Reflects a spawn group's settings and fills its template list from a resource folder. The log
 * line then tells how many templates the named group got, or that it got none.
 */
#include "game/menu/SpawnGroup.hpp"

#include "engine/base/Log.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

void SpawnGroup::reflect(engine::TypeBuilder<SpawnGroup>& t) {
    t.field("name", &SpawnGroup::name);
    t.field("resourcesPath", &SpawnGroup::resourcesPath);
    t.field("spawnInterval", &SpawnGroup::spawnInterval);
    t.field("randomFlag", &SpawnGroup::randomFlag);
    t.field("randomMinInterval", &SpawnGroup::randomMinInterval);
    t.field("randomMaxInterval", &SpawnGroup::randomMaxInterval);
    t.field("randomSpawn", &SpawnGroup::randomSpawn);
    t.field("objectsToSpawn", &SpawnGroup::objectsToSpawn);
}

void SpawnGroup::LoadObjectsFromResources(engine::Resources& resources) {
    // Clearing first keeps a repeated load from doubling the list, and leaves it empty when the
    // path is rejected.
    objectsToSpawn.clear();
    if (engine::Resources::isSafePath(resourcesPath))
        for (engine::SceneObject* o : resources.loadTemplateFolder(resourcesPath)) objectsToSpawn.emplace_back(o);
    // A rejected path and an empty folder end in the same warning.
    if (!objectsToSpawn.empty())
        engine::log().info("Loaded {0} objects for spawn group '{1}'", objectsToSpawn.size(), name);
    else engine::log().warning("No objects found at Resources/{} for spawn group '{}'", resourcesPath, name);
}

}  // namespace Quorvath
