#pragma once
// Adds the engine's standard services (physics, input, UI, audio, tweens...) to a runtime.
namespace engine {

class Runtime;

void installEngineServices(Runtime& runtime);

}  // namespace engine
