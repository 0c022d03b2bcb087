#pragma once
// Frame clock. Game time follows the time scale; unscaled and real time ignore it.
namespace engine {

struct Time {
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // seconds of this frame, capped at kMaxDelta
    double time = 0;              // game seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    long frameCount = 0;
    int targetFrameRate = -1;  // -1: platform default
    bool inPhysicsStep = false;

    // Called once at the top of Runtime::frame.
    void beginFrame(float dt);
};

}  // namespace engine
