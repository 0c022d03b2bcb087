#include "engine/EngineServices.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Screen.hpp"

namespace engine {

// Order matters where services share a frame step: input is latched before anything reads it.
void installEngineServices(Runtime& runtime) {
    runtime.addService(std::make_unique<Input>());
    runtime.addService(std::make_unique<Screen>());
}

}  // namespace engine
