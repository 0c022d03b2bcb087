#pragma once
// What the two chase spawners share: the countdown walk over their groups, the random turn
// and step away from the spawn position, and the drop onto the ground.
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Random;
class SceneObject;
}  // namespace engine

namespace Quorvath::spawn_placement {

// The template at `index`, or nullptr when the slot is empty or out of range.
const engine::SceneObject* templateAt(const std::vector<engine::Ref<engine::SceneObject>>& templates, int index);
// Turns `copy` to a random whole-degree yaw (0..359, pitch and roll 0) and moves it forward
// along that facing by a random distance in [gap.x, gap.y]. Draws the yaw first.
void turnAndStep(engine::SceneObject& copy, engine::Random& random, engine::Vec2 gap);
// Adds 180 degrees to the copy's yaw, so it faces back where it came from.
void turnAround(engine::SceneObject& copy);
// A rate of 0 or below (or not a number) would release a copy every frame: such a group never
// releases. The warning names the spawner and the group.
bool rateAllowsSpawning(float spawnRate);
void warnRejectedRate(const std::string& spawnerPath, int groupIndex, float spawnRate);

// One frame of a spawner's groups, in array order: a group without templates or with a rate
// that is not positive is skipped (the latter warned about once), a running countdown only
// counts down, and a finished one releases the next template, moves the index on cyclically
// and restarts the countdown. `release(group)` releases one copy.
template <typename Group, typename Release>
void walkGroups(std::vector<Group>& groups, float deltaTime, const std::string& spawnerPath, Release release) {
    for (size_t i = 0; i < groups.size(); ++i) {
        Group& group = groups[i];
        if (group.spawnObjects.empty()) continue;
        if (!rateAllowsSpawning(group.spawnRate)) {
            if (!group.rateRejected) warnRejectedRate(spawnerPath, static_cast<int>(i), group.spawnRate);
            group.rateRejected = true;
            continue;
        }
        if (group.spawnRateCount > 0) {
            group.spawnRateCount -= deltaTime;
            continue;
        }
        release(group);
        group.spawnIndex += 1;
        if (group.spawnIndex >= static_cast<int>(group.spawnObjects.size()) || group.spawnIndex < 0)
            group.spawnIndex = 0;
        group.spawnRateCount = group.spawnRate;
    }
}

}  // namespace Quorvath::spawn_placement
