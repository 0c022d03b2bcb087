/*
 * Turns a vehicle actor into a character by hiding its model, choosing a template and attaching a
 * copy. The caller joins the steps: drawPoliceCharacter yields only a path, and the template must
 * be loaded from it before place() can copy it.
 */
#include "game/util/Characters.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/common/SharedNames.hpp"

namespace Quorvath::characters {

namespace {
constexpr int kDraws = 10;
constexpr int kLastCopDraw = 2;  // 0, 1 and 2 make a cop: three in ten
constexpr const char* kCloneSuffix = "(Clone)";
}  // namespace

// Works by child index, so it belongs before place(): on an actor with fewer than two children the
// new copy would itself be child 0 or 1 and get hidden.
void hideVehicleModel(engine::SceneObject& actor) {
    for (int i : {0, 1})
        if (engine::SceneObject* part = actor.child(i)) part->setActive(false);
}

engine::SceneObject& place(engine::Runtime& runtime, engine::SceneObject& actor, const engine::SceneObject& character,
                           float scaleFactor) {
    engine::SceneObject& copy = runtime.instantiate(character, &actor);
    engine::Transform& t = copy.transform();
    t.setLocalPosition({0, 0, 0});
    // Multiplies the authored scale: 1.5 at a factor of 1.6 becomes 2.4.
    t.setLocalScale(t.localScale() * scaleFactor);
    t.setLocalRotation(engine::Quat{1, 0, 0, 0});
    engine::log().info("{}", kPlacedLogLine);
    return copy;
}

PoliceCharacter drawPoliceCharacter(engine::Random& random, const std::string& sceneName) {
    const int r = random.range(0, kDraws);
    if (r > kLastCopDraw) return {true, kDogTemplatePath};
    return {false, copTemplatePath(sceneName)};
}

std::string copTemplatePath(const std::string& sceneName) {
    return std::string(resource_folders::kEnemyCharacters) + sceneName + kCopSuffix;
}

std::string copCopyName(const std::string& sceneName) { return sceneName + kCopSuffix + kCloneSuffix; }

}  // namespace Quorvath::characters
