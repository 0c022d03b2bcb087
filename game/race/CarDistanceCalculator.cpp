#include "game/race/CarDistanceCalculator.hpp"

#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/race/Gen.hpp"
#include "game/race/LevelDistanceUIManager.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(CarDistanceCalculator);

namespace {

constexpr const char* kMainMenuScene = "Main Menu";
constexpr const char* kMissingUiManager = "LevelDistanceUIManager is not assigned in the inspector.";

// Whole metres, truncated toward zero (saturating far outside any run's length).
int wholeMetres(float distance) {
    if (!std::isfinite(distance)) return 0;
    double t = std::trunc(static_cast<double>(distance));
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

}  // namespace

// The run state is listed so scripted runs and the status line can read the distance.
void CarDistanceCalculator::reflect(engine::TypeBuilder<CarDistanceCalculator>& t) {
    t.field("totalDistance", &CarDistanceCalculator::totalDistance);
}

void CarDistanceCalculator::start() {
    instance = this;
    // The garage's display cars carry the tracker too; there is nothing to measure in the menu.
    if (runtime().activeSceneName() == kMainMenuScene) {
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
    if (Gen::GameMode == 1 && !Gen::DistanceMissionFlag) {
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
    if (Gen::GameMode != 1) {
        engine::KeyValueStore& store = runtime().store();
        if (!store.has(kHighDistanceKey)) store.setInt(kHighDistanceKey, 0);
        if (store.getInt(kHighDistanceKey) < metres) store.setInt(kHighDistanceKey, metres);
    }
    return metres;
}

}  // namespace Quorvath
