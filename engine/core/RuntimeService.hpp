#pragma once
// A service the frame loop drives at fixed points (physics, input, tweens, rendering...).
// Each hook gets the frame's clock, so a service never reaches for the runtime to read it.
namespace engine {

struct Time;

class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    // Right after the clock advanced, before the start pass.
    virtual void beginFrame(const Time& /*time*/) {}
    // Once per fixed physics step (time.fixedDeltaTime), after the components' physics-step hooks.
    virtual void physicsStep(const Time& /*time*/) {}
    // Step 4 of the frame: input and pointer events.
    virtual void pointerEvents(const Time& /*time*/) {}
    // Step 7: tweens.
    virtual void tweens(const Time& /*time*/) {}
    // After deferred destroys and a pending scene load.
    virtual void endFrame(const Time& /*time*/) {}
    // Step 10.
    virtual void present(const Time& /*time*/) {}
};

}  // namespace engine
