/*
 * Writes the run's distance into a text label or hides it. CarDistanceCalculator reaches this
 * component through the static instance and, on each of its frames, either passes a new distance
 * or asks for the label to be hidden.
 */
#include "game/race/LevelDistanceUIManager.hpp"

#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(LevelDistanceUIManager);

namespace {
constexpr const char* kMissingLabel = "LevelDistanceUIManager: the distance label (distanceText) is not assigned.";
}  // namespace

void LevelDistanceUIManager::reflect(engine::TypeBuilder<LevelDistanceUIManager>& t) {
    t.field("distanceText", &LevelDistanceUIManager::distanceText);
    t.method("UpdateDistance", &LevelDistanceUIManager::UpdateDistance);
    t.method("HideMyText", &LevelDistanceUIManager::HideMyText);
}

// CarDistanceCalculator::start disables its tracker when this is empty, so it must be set before
// that runs.
void LevelDistanceUIManager::created() { instance = this; }

void LevelDistanceUIManager::UpdateDistance(int distance) {
    engine::Text* label = distanceText.get();
    if (!label) {
        engine::log().error("{}", kMissingLabel);
        return;
    }
    label->text = fmt::format(kDistanceFormat, distance);
}

void LevelDistanceUIManager::HideMyText() {
    // UpdateDistance only changes the text, so it does not bring a hidden label back.
    if (engine::Text* label = distanceText.get()) label->object().setActive(false);
}

}  // namespace Quorvath
