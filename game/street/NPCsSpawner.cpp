/*
 * Loads the templates of one folder at start, sorts them by the first word of their names, then
 * makes a set number of spawn attempts. An attempt takes the next spawn point, draws a group by
 * percentage and copies a random template of that group. SpawnNPCs reads the groups that start()
 * fills, so a call before start() finds none and spawns nothing. spawnIndex lives on between
 * calls, so a later call goes on from the point where the last one stopped.
 */
#include "game/street/NPCsSpawner.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(NPCsSpawner);

void NPCsSpawner::reflect(engine::TypeBuilder<NPCsSpawner>& t) {
    t.field("path", &NPCsSpawner::path)
        .field("nPCSParent", &NPCsSpawner::nPCSParent)
        .field("spawnPoints", &NPCsSpawner::spawnPoints)
        .field("totalNPCsToSpawn", &NPCsSpawner::totalNPCsToSpawn)
        .field("personSpawnChance", &NPCsSpawner::personSpawnChance);
    t.readOnly("spawnIndex", &NPCsSpawner::spawnIndex);

    t.method("SpawnNPCs", &NPCsSpawner::SpawnNPCs);
}

namespace {
constexpr const char* kPersonGroup = "Person";
constexpr const char* kAnimalGroup = "Animal";
}  // namespace

void NPCsSpawner::start() {
    for (engine::SceneObject* npc : runtime().resources().loadTemplateFolder(path)) {
        const std::string& name = npc->name();
        // find gives npos for a name without a space, and substr then keeps the whole name:
        // "Person 03" and "Person" both land under "Person".
        categorizedNPCs[name.substr(0, name.find(' '))].push_back(npc);
    }
    SpawnNPCs();
}

void NPCsSpawner::SpawnNPCs() {
    if (spawnPoints.empty()) return;
    engine::Random& random = runtime().random();
    for (int attempt = 0; attempt < totalNPCsToSpawn; ++attempt) {
        // a. The next point is used up whether or not anything spawns on it.
        engine::SceneObject* point = spawnPoints[spawnIndex].get();
        // With 3 points the index runs 0, 1, 2, 0; the empty check above keeps the divisor from
        // being zero.
        spawnIndex = (spawnIndex + 1) % static_cast<int>(spawnPoints.size());
        // b. Person or animal.
        const char* group = random.range(0, 100) < personSpawnChance ? kPersonGroup : kAnimalGroup;
        // c. A group without templates spawns nothing.
        auto it = categorizedNPCs.find(group);
        // A skipped attempt still counts, so fewer than totalNPCsToSpawn may appear.
        if (it == categorizedNPCs.end() || it->second.empty()) continue;
        // d. Any of the group, upright at the point, under the parent.
        engine::SceneObject* npc = it->second[random.range(0, static_cast<int>(it->second.size()))];
        if (!point) continue;
        engine::SceneObject& copy =
            runtime().instantiate(*npc, point->transform().position(), engine::Quat{1, 0, 0, 0});
        if (engine::SceneObject* parent = nPCSParent.get()) copy.setParent(parent, true);
    }
}

}  // namespace Quorvath
