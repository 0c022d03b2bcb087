/*
 * Casts the component's host to its runtime; the host must be set.
 */
#include "engine/core/Behaviour.hpp"

#include "engine/core/Runtime.hpp"

namespace engine {

Runtime& Behaviour::runtime() const { return *Runtime::of(host()); }

}  // namespace engine
