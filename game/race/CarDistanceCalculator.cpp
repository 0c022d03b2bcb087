#include "game/race/CarDistanceCalculator.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/common/Gen.hpp"
#include "game/race/LevelDistanceUIManager.hpp"
#include "game/util/Saturating.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(CarDistanceCalculator);

namespace {

constexpr const char* kMissingUiManager = "LevelDistanceUIManager is not assigned in the inspector.";

// Whole metres, truncated toward zero (saturating far outside any run's length); a distance
// that is not finite counts as none.
int wholeMetres(float distance) { return std::isfinite(distance) ? saturating::truncateToInt(distance) : 0; }

}  // namespace

// The run state is listed so scripted runs and the status line can read the distance.
void CarDistanceCalculator::reflect(engine::TypeBuilder<CarDistanceCalculator>& t) {
    t.field("totalDistance", &CarDistanceCalculator::totalDistance);
}

void CarDistanceCalculator::start() {
    instance = this;
    // The garage's display cars carry the tracker too; there is nothing to measure in the menu.
    if (runtime().activeSceneName() == scenes::kMainMenu) {
        setEnabled(false);
        return;
    }
    lastPosition = transform().position();
    totalDistance = 0;
    if (!LevelDistanceUIManager::instance) {
        setEnabled(false);
        engine::log().error("{}", kMissingUiManager);
    }
}

void CarDistanceCalculator::frame() {
    LevelDistanceUIManager* ui = LevelDistanceUIManager::instance.get();
    if (Gen::GameMode == game_modes::kMissions && !Gen::DistanceMissionFlag) {
        // A missions level without a distance mission shows no distance at all.
        if (ui) ui->HideMyText();
        return;
    }
    const engine::Vec3 position = transform().position();
    totalDistance += engine::distance(position, lastPosition);
    lastPosition = position;
    if (ui) ui->UpdateDistance(wholeMetres(totalDistance));
}

int CarDistanceCalculator::GetLevelTotalDistance() {
    const int metres = wholeMetres(totalDistance);
    if (Gen::GameMode != game_modes::kMissions) {
        engine::KeyValueStore& store = runtime().store();
        if (!store.has(kHighDistanceKey)) store.setInt(kHighDistanceKey, 0);
        if (store.getInt(kHighDistanceKey) < metres) {
            store.setInt(kHighDistanceKey, metres);
            store.save();
        }
    }
    return metres;
}

}  // namespace Quorvath
