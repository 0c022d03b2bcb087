#pragma once
// What the two chase spawners share: the countdown walk over their groups, the random turn
// and step away from the spawn position, and the drop onto the ground.
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Random;
class SceneObject;
}  // namespace engine

namespace Quorvath {

class SpawnPlacement {
public:
    // The drop onto the ground: a ray from this high above the copy, this long, straight down.
    static constexpr float kGroundRayHeight = 5;
    static constexpr float kGroundRayLength = 100;

    // The template at `index`, or nullptr when the slot is empty or out of range.
    static const engine::SceneObject* templateAt(const std::vector<engine::Ref<engine::SceneObject>>& templates,
                                                 int index);
    // Turns `copy` to a random whole-degree yaw (0..359, pitch and roll 0) and moves it forward
    // along that facing by a random distance in [gap.x, gap.y]. Draws the yaw first.
    static void turnAndStep(engine::SceneObject& copy, engine::Random& random, engine::Vec2 gap);
    // Adds 180 degrees to the copy's yaw, so it faces back where it came from.
    static void turnAround(engine::SceneObject& copy);
    // Moves the copy onto the ground below it; it keeps its height when the ray finds none.
    static void snapToGround(engine::SceneObject& copy, int groundLayerMask);

    // One frame of a spawner's groups, in array order: a group without templates is skipped, a
    // running countdown only counts down, and a finished one releases the next template, moves
    // the index on cyclically and restarts the countdown. `release(group)` releases one copy.
    template <typename Group, typename Release>
    static void walkGroups(std::vector<Group>& groups, float deltaTime, Release release) {
        for (Group& group : groups) {
            if (group.spawnObjects.empty()) continue;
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
};

}  // namespace Quorvath
