/*
 * Releases template copies at a list of spawn points while isSpawning is set. start sets each
 * group's countdown, and frame lets walkGroups advance the countdowns and call Spawn. With a near
 * object, found by its tag, Spawn takes the spawn point nearest to it; otherwise it draws one at
 * random. The copy is then moved off the point by the group's distance and dropped onto the
 * controller's ground layer.
 */
#include "game/race/ZelkSpawnOnPoints.hpp"

#include <limits>

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/util/GroundRays.hpp"
#include "game/util/SpawnPlacement.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkSpawnOnPoints);

void ZelkSpawnOnPoints::reflect(engine::TypeBuilder<ZelkSpawnOnPoints>& t) {
    t.field("spawnNearTag", &ZelkSpawnOnPoints::spawnNearTag);
    t.field("isSpawning", &ZelkSpawnOnPoints::isSpawning);
    t.field("spawnPoints", &ZelkSpawnOnPoints::spawnPoints);
    t.field("spawnGroups", &ZelkSpawnOnPoints::spawnGroups);
}

void ZelkSpawnOnPoints::SpawnGroup::reflect(engine::TypeBuilder<SpawnGroup>& t) {
    t.field("spawnObjects", &SpawnGroup::spawnObjects);
    t.field("spawnRate", &SpawnGroup::spawnRate);
    t.field("startSpawnFlag", &SpawnGroup::startSpawnFlag);
    t.field("spawnObjectDistance", &SpawnGroup::spawnObjectDistance);
}

void ZelkSpawnOnPoints::start() {
    // The shared reference may still name the last race scene's controller, now gone.
    if (!gameController) gameController = runtime().findObjectOfType<ZelkGameController>();
    // With a rate of 5, a group with startSpawnFlag starts at 0 and is due at once; another first
    // counts down its 5 seconds.
    for (SpawnGroup& group : spawnGroups) group.spawnRateCount = group.startSpawnFlag ? 0 : group.spawnRate;
}

void ZelkSpawnOnPoints::frame() {
    findNearObject();
    // An empty point list holds back the timers too, since walkGroups is not reached.
    if (!isSpawning || spawnPoints.empty()) return;
    spawn_placement::walkGroups(spawnGroups, runtime().time().deltaTime, object().path(), [this](SpawnGroup& group) {
        Spawn(group.spawnObjects, group.spawnIndex, group.spawnObjectDistance);
    });
}

void ZelkSpawnOnPoints::findNearObject() {
    if (spawnNearObject || spawnNearTag.empty()) return;
    if (engine::SceneObject* near = runtime().findWithTag(spawnNearTag)) spawnNearObject = near;
}

// Gives null both for an index outside the list and for an entry whose object is gone, so callers
// need a single check.
engine::SceneObject* ZelkSpawnOnPoints::spawnPointAt(int index) const {
    if (index < 0 || index >= static_cast<int>(spawnPoints.size())) return nullptr;
    return spawnPoints[static_cast<size_t>(index)].get();
}

void ZelkSpawnOnPoints::Spawn(const std::vector<engine::Ref<engine::SceneObject>>& spawnArray, int spawnIndex,
                              engine::Vec2 spawnGap) {
    const engine::SceneObject* original = spawn_placement::templateAt(spawnArray, spawnIndex);
    if (!original) return;
    engine::Runtime& rt = runtime();
    engine::SceneObject& copy = rt.instantiate(*original);

    const bool hasNearObject = spawnNearObject.get() != nullptr;
    const int pointIndex =
        hasNearObject ? FindNearestSpawnPoint() : rt.random().range(0, static_cast<int>(spawnPoints.size()));
    // Without a usable point the copy is still released, starting from the position it was created
    // with.
    if (engine::SceneObject* point = spawnPointAt(pointIndex))
        copy.transform().setPosition(point->transform().position());

    spawn_placement::turnAndStep(copy, rt.random(), spawnGap);
    // Near the player the copy faces back toward its spawn point; a random drop keeps its yaw.
    if (hasNearObject) spawn_placement::turnAround(copy);
    // Without a controller there is no ground layer to drop onto, and the copy keeps its height.
    if (ZelkGameController* controller = gameController.get()) ground::dropOnto(copy, controller->groundLayer);
}

int ZelkSpawnOnPoints::FindNearestSpawnPoint() {
    engine::SceneObject* near = spawnNearObject.get();
    if (!near) return 0;
    const engine::Vec3 from = near->transform().position();
    // A spawn point that is gone counts as infinitely far, so it is never preferred.
    auto distanceTo = [&](int index) {
        engine::SceneObject* point = spawnPointAt(index);
        return point ? glm::distance(from, point->transform().position()) : std::numeric_limits<float>::infinity();
    };
    int best = 0;
    // The strict comparison keeps the lower index on a tie: distances 7, 4, 4 give 1. If every
    // point is gone, infinity is never less than infinity and the result stays 0, for which
    // spawnPointAt then gives null.
    for (int i = 0; i < static_cast<int>(spawnPoints.size()); ++i)
        if (distanceTo(i) < distanceTo(best)) best = i;
    return best;
}

}  // namespace Quorvath
