/*
 * Gives a body a random push and spin of a chosen strength.
 */
#include "game/util/BurstParts.hpp"

#include "engine/base/Random.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace Quorvath::burst_parts {

void applyRandomBurst(engine::Rigidbody& body, engine::Random& random, float strength) {
    // Separate statements fix the order of the draws, so the same random sequence gives the same
    // throw.
    const float ix = random.range(-1.0f, 1.0f);
    const float iy = random.range(0.5f, 1.5f);
    const float iz = random.range(-1.0f, 1.0f);
    const float tx = random.range(-1.0f, 1.0f);
    const float ty = random.range(-1.0f, 1.0f);
    const float tz = random.range(-1.0f, 1.0f);
    // At strength 10 the upward part lies between 5 and 15.
    body.addForce(engine::Vec3{ix, iy, iz} * strength, engine::ForceMode::Impulse);
    body.addTorque(engine::Vec3{tx, ty, tz} * strength, engine::ForceMode::Impulse);
}

}  // namespace Quorvath::burst_parts
