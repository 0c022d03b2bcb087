/*
 * Turns a vehicle actor into a character by switching off its model parts and parenting a scaled
 * copy of a template under it.
 */
#include "game/race/CharacterModel.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"

namespace Quorvath {

// Works by child index, so it belongs before place: on an actor with fewer than two children the
// copy would be hidden too.
void CharacterModel::hideVehicleModel(engine::SceneObject& actor) {
    for (int i : {0, 1})
        if (engine::SceneObject* part = actor.child(i)) part->setActive(false);
}

engine::SceneObject& CharacterModel::place(engine::Runtime& runtime, engine::SceneObject& actor,
                                           const engine::SceneObject& character, float scaleFactor) {
    engine::SceneObject& copy = runtime.instantiate(character, &actor);
    engine::Transform& t = copy.transform();
    t.setLocalPosition({0, 0, 0});
    // Multiplies the template's own scale: 2 with a factor of 1.2 gives 2.4.
    t.setLocalScale(t.localScale() * scaleFactor);
    t.setLocalRotation(engine::Quat{1, 0, 0, 0});
    engine::log().info("{}", kPlacedLogLine);
    return copy;
}

}  // namespace Quorvath
