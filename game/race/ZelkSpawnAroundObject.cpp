/*
 * Releases template copies around a centre object while isSpawning is set. Each frame looks up the
 * centre if there is none, then lets walkGroups run the groups' timers and call Spawn for a
 * release. Spawn places the copy at the centre, moves it out by the group's distance, turns it and
 * drops it onto the controller's ground layer.
 */
#include "game/race/ZelkSpawnAroundObject.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/util/GroundRays.hpp"
#include "game/util/SpawnPlacement.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkSpawnAroundObject);

void ZelkSpawnAroundObject::reflect(engine::TypeBuilder<ZelkSpawnAroundObject>& t) {
    t.field("spawnAroundTag", &ZelkSpawnAroundObject::spawnAroundTag);
    t.field("isSpawning", &ZelkSpawnAroundObject::isSpawning);
    t.field("spawnGroups", &ZelkSpawnAroundObject::spawnGroups);
}

void ZelkSpawnAroundObject::SpawnGroup::reflect(engine::TypeBuilder<SpawnGroup>& t) {
    t.field("spawnObjects", &SpawnGroup::spawnObjects);
    t.field("spawnRate", &SpawnGroup::spawnRate);
    t.field("spawnObjectDistance", &SpawnGroup::spawnObjectDistance);
}

void ZelkSpawnAroundObject::start() {
    // The shared reference may still name the last race scene's controller, now gone.
    if (!gameController) gameController = runtime().findObjectOfType<ZelkGameController>();
}

void ZelkSpawnAroundObject::frame() {
    // Runs even while spawning is off, so the centre can already be known when isSpawning is set.
    findCentre();
    if (!isSpawning) return;
    spawn_placement::walkGroups(spawnGroups, runtime().time().deltaTime, object().path(), [this](SpawnGroup& group) {
        Spawn(group.spawnObjects, group.spawnIndex, group.spawnObjectDistance);
    });
}

void ZelkSpawnAroundObject::findCentre() {
    // A centre that is already set, in whatever way, is kept; the tag is searched again only while
    // the reference is empty.
    if (spawnAroundObject || spawnAroundTag.empty()) return;
    if (engine::SceneObject* centre = runtime().findWithTag(spawnAroundTag)) spawnAroundObject = centre;
}

void ZelkSpawnAroundObject::Spawn(const std::vector<engine::Ref<engine::SceneObject>>& spawnArray, int spawnIndex,
                                  engine::Vec2 spawnGap) {
    const engine::SceneObject* original = spawn_placement::templateAt(spawnArray, spawnIndex);
    if (!original) return;
    engine::Runtime& rt = runtime();
    engine::SceneObject& copy = rt.instantiate(*original);

    // Has to precede turnAndStep, which moves the copy on from here: a gap of {10, 20} puts it 10
    // to 20 units from the centre. Without a centre it starts from the position it was created
    // with.
    if (engine::SceneObject* centre = spawnAroundObject.get())
        copy.transform().setPosition(centre->transform().position());
    spawn_placement::turnAndStep(copy, rt.random(), spawnGap);
    spawn_placement::turnAround(copy);
    // Without a run controller there is no ground layer, and the copy stays where it landed.
    if (ZelkGameController* controller = gameController.get()) ground::dropOnto(copy, controller->groundLayer);
}

}  // namespace Quorvath
