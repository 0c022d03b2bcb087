#pragma once
// The random throw shared by the wreck and the debris bursts.
namespace engine {
class Random;
class Rigidbody;
}  // namespace engine

namespace Quorvath::burst_parts {

// Draws, in this order, an impulse (x in [-1, 1], y in [0.5, 1.5], z in [-1, 1]) and a torque
// (three values in [-1, 1]), scales both by `strength` and applies them to `body` at once. The
// throw always goes upward; the torque is not normalised.
void applyRandomBurst(engine::Rigidbody& body, engine::Random& random, float strength);

}  // namespace Quorvath::burst_parts
