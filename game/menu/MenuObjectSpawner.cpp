/*
 * Runs one routine that gives each spawn group its own timer and places a copy of a template
 * whenever that timer reaches the group's interval. Enabling resets the timers, loads the
 * templates, starts the routine and sets the rows moving; disabling stops both. A theme change
 * swaps the templates under the running routine, without touching timers or counters.
 */
#include "game/menu/MenuObjectSpawner.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/menu/MenuMoveForward.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MenuObjectSpawner);

void MenuObjectSpawner::reflect(engine::TypeBuilder<MenuObjectSpawner>& t) {
    t.field("spwanHouseParentTras", &MenuObjectSpawner::spwanHouseParentTras);
    t.field("spwanItemParentTras", &MenuObjectSpawner::spwanItemParentTras);
    t.field("spawnGroups", &MenuObjectSpawner::spawnGroups);
    t.readOnly("spawnTimers", &MenuObjectSpawner::spawnTimers);
    t.readOnly("spawnCounters", &MenuObjectSpawner::spawnCounters);
    t.method("ChnageMySpawnGroupPath", &MenuObjectSpawner::ChnageMySpawnGroupPath);
    t.method("SetMyChildsSpeed", &MenuObjectSpawner::SetMyChildsSpeed);
    t.method("SpawnObjects", &MenuObjectSpawner::SpawnObjects);
}

void MenuObjectSpawner::created() { instance = this; }

void MenuObjectSpawner::onEnabled() {
    // Both lists are sized before the routine starts, because spawnFrom() indexes the counters
    // without a check of its own.
    spawnTimers.assign(spawnGroups.size(), 0.0f);
    spawnCounters.assign(spawnGroups.size(), 0);
    for (SpawnGroup& g : spawnGroups) g.LoadObjectsFromResources(runtime().resources());
    spawnRoutine_ = startRoutine(SpawnObjects());
    SetMyChildsSpeed(kRowSpeed);
}

void MenuObjectSpawner::onDisabled() {
    if (spawnRoutine_) {
        stopRoutine(spawnRoutine_);
        spawnRoutine_ = {};
    }
    SetMyChildsSpeed(0);
}

// Reaches just the objects standing in the rows now; later copies keep the speed of their
// template.
void MenuObjectSpawner::SetMyChildsSpeed(float speed) {
    for (const auto* row : {&spwanHouseParentTras, &spwanItemParentTras}) {
        if (!*row) continue;
        for (auto& child : (*row)->children())
            if (auto* mover = child->getComponent<MenuMoveForward>()) mover->moveSpeed = speed;
    }
}

void MenuObjectSpawner::ChnageMySpawnGroupPath(const std::string& name) {
    for (SpawnGroup& g : spawnGroups) {
        const size_t slash = g.resourcesPath.rfind('/');
        // Only the part after the last slash changes: "Street/Desert" with "Pink" becomes
        // "Street/Pink". A path without a slash is replaced whole.
        g.resourcesPath = slash == std::string::npos ? name : g.resourcesPath.substr(0, slash + 1) + name;
        g.LoadObjectsFromResources(runtime().resources());
    }
}

engine::Routine MenuObjectSpawner::SpawnObjects() {
    while (true) {
        // The second bound skips groups added since the timers were last sized.
        for (size_t i = 0; i < spawnGroups.size() && i < spawnTimers.size(); ++i) {
            const SpawnGroup& g = spawnGroups[i];
            // 1.
            spawnTimers[i] += runtime().time().deltaTime;
            // 2. A random threshold is drawn afresh every pass, not once per spawn.
            const float threshold =
                g.randomFlag ? runtime().random().range(g.randomMinInterval, g.randomMaxInterval) : g.spawnInterval;
            // 3.
            if (spawnTimers[i] >= threshold) {
                // Any time beyond the threshold is dropped, so a long frame gives one spawn per
                // group and no burst to catch up.
                spawnTimers[i] = 0;
                spawnFrom(i);
            }
        }
        co_await engine::nextFrame();
    }
}

void MenuObjectSpawner::spawnFrom(size_t group) {
    SpawnGroup& g = spawnGroups[group];
    // An empty folder was reported when it loaded; the group has nothing to spawn.
    if (g.objectsToSpawn.empty()) return;
    const int count = static_cast<int>(g.objectsToSpawn.size());
    int pick = 0;
    if (g.randomSpawn) {
        pick = runtime().random().range(0, count);
    } else {
        // The remainder wraps the turn and keeps it in range when a reload changes the number of
        // templates: counter 5 with three templates picks index 2.
        pick = spawnCounters[group] % count;
        ++spawnCounters[group];
    }
    engine::SceneObject* original = g.objectsToSpawn[static_cast<size_t>(pick)].get();
    if (!original) return;
    engine::SceneObject& copy =
        runtime().instantiate(*original, original->transform().position(), original->transform().rotation());
    engine::SceneObject* row = group == 0 ? spwanHouseParentTras.get() : spwanItemParentTras.get();
    if (row) copy.setParent(row, true);
}

}  // namespace Quorvath
