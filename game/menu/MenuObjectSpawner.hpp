#pragma once
// Spawns the menu street's scenery from themed resource folders into two rows: buildings
// (group 0) and street items (every other group).
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/menu/SpawnGroup.hpp"

namespace Quorvath {

class MenuObjectSpawner : public engine::Behaviour {
public:
    static constexpr float kRowSpeed = 5;  // the rows' speed while the spawner runs

    engine::Ref<engine::SceneObject> spwanHouseParentTras;  // receives group 0's objects
    engine::Ref<engine::SceneObject> spwanItemParentTras;   // receives every other group's objects
    std::vector<SpawnGroup> spawnGroups;
    std::vector<float> spawnTimers;  // per group: seconds since its last spawn
    std::vector<int> spawnCounters;  // per group: templates taken in turn so far

    // Set when the spawner is created.
    static inline engine::Ref<MenuObjectSpawner> instance;

    static void reflect(engine::TypeBuilder<MenuObjectSpawner>& t);

    void created() override;
    void onEnabled() override;
    void onDisabled() override;

    // Points every group at the folder of theme `name` and reloads it.
    void ChnageMySpawnGroupPath(const std::string& name);
    void SetMyChildsSpeed(float speed);
    engine::Routine SpawnObjects();

private:
    void spawnFrom(size_t group);

    engine::RoutineHandle spawnRoutine_;
};

}  // namespace Quorvath
