#pragma once
// A service the frame loop drives at fixed points (physics, input, tweens, rendering...).
namespace engine {

class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    // Right after the clock advanced, before the start pass.
    virtual void beginFrame() {}
    // Once per fixed physics step, after the components' physics-step hooks.
    virtual void physicsStep(float /*fixedDelta*/) {}
    // Step 4 of the frame: input and pointer events.
    virtual void pointerEvents() {}
    // Step 7: tweens.
    virtual void tweens() {}
    // After deferred destroys and a pending scene load.
    virtual void endFrame() {}
    // Step 10.
    virtual void present() {}
};

}  // namespace engine
