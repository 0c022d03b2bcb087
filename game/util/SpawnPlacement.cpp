/*
 * Picks spawn templates, places their copies and judges spawn rates. A copy must already stand at
 * the spawn position when turnAndStep runs, since the step starts from there.
 */
#include "game/util/SpawnPlacement.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/math/Euler.hpp"
#include "engine/object/SceneObject.hpp"

namespace Quorvath::spawn_placement {

namespace {
constexpr int kFullTurnDegrees = 360;
constexpr float kHalfTurnDegrees = 180;
}  // namespace

const engine::SceneObject* templateAt(const std::vector<engine::Ref<engine::SceneObject>>& templates, int index) {
    // Negative indices are refused before the cast to size_t, which would turn them into huge
    // ones.
    if (index < 0 || index >= static_cast<int>(templates.size())) return nullptr;
    return templates[static_cast<size_t>(index)].get();
}

void turnAndStep(engine::SceneObject& copy, engine::Random& random, engine::Vec2 gap) {
    engine::Transform& tr = copy.transform();
    const int yaw = random.range(0, kFullTurnDegrees);
    tr.setRotation(engine::eulerToQuat({0, static_cast<float>(yaw), 0}));
    const float distance = random.range(gap.x, gap.y);
    // The rotation is set first because forward() must follow the new yaw.
    tr.setPosition(tr.position() + tr.forward() * distance);
}

void turnAround(engine::SceneObject& copy) {
    engine::Transform& tr = copy.transform();
    // The sum may pass 360: 270 becomes 450, the same facing as 90. Pitch and roll are reset to 0.
    tr.setRotation(engine::eulerToQuat({0, tr.eulerAngles().y + kHalfTurnDegrees, 0}));
}

// Comparisons with NaN are false, so NaN is refused too.
bool rateAllowsSpawning(float spawnRate) { return spawnRate > 0; }

void warnRejectedRate(const std::string& spawnerPath, int groupIndex, float spawnRate) {
    engine::log().warning("Spawner \"{}\": group {} has spawn rate {}; it releases nothing", spawnerPath, groupIndex,
                          spawnRate);
}

}  // namespace Quorvath::spawn_placement
