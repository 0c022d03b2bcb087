#pragma once
// Fills the street at the start of a race scene with NPCs drawn from the templates of one
// resource folder, a person or an animal per attempt, at its spawn points in turn.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class NPCsSpawner : public engine::Behaviour {
public:
    std::string path;                                           // resource folder of the NPC templates
    engine::Ref<engine::SceneObject> nPCSParent;                // parent of the spawned NPCs
    std::vector<engine::Ref<engine::SceneObject>> spawnPoints;  // used in turn
    int totalNPCsToSpawn = 10;                                  // spawn attempts
    int personSpawnChance = 50;                                 // percent of attempts that pick a person
    // Templates by the first word of their names ("Person", "Animal", "Cop"...).
    std::map<std::string, std::vector<engine::SceneObject*>> categorizedNPCs;
    int spawnIndex = 0;  // next spawn point

    static void reflect(engine::TypeBuilder<NPCsSpawner>& t);

    void SpawnNPCs();

    void start() override;
};

}  // namespace Quorvath
