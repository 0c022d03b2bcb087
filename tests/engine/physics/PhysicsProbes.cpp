/*
 * Registers both probe components so that scene JSON can name them.
 */
#include "PhysicsProbes.hpp"

#include "engine/reflect/TypeRegistry.hpp"

namespace physics_probes {

ENGINE_REGISTER_COMPONENT(PhysicsProbe);
ENGINE_REGISTER_COMPONENT(StepMover);

}  // namespace physics_probes
