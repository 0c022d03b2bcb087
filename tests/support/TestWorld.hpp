#pragma once
// A runtime for tests: fixed frame time, seeded random, in-memory store, captured log,
// scenes from JSON text or from assets/. It depends on the engine only.
#include <memory>
#include <string>

#include "engine/base/JsonFwd.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"

namespace testing_support {

// Adds the services of the layers a test program runs with. Defined once per test program
// by the support library it links (support/engine or support/platform).
void installTestServices(engine::Runtime& runtime);

class TestWorld {
public:
    // `store` replaces the in-memory store, for tests that watch how the game uses it.
    explicit TestWorld(std::uint64_t seed = 1, float frameTime = 1.0f / 60.0f,
                       std::unique_ptr<engine::KeyValueStore> store = nullptr);
    ~TestWorld();

    engine::Runtime& rt() { return *runtime_; }
    engine::LogCapture& log() { return log_; }
    float frameTime() const { return frameTime_; }

    void step(int frames = 1);
    // Whole frames covering `seconds` of unscaled time.
    void run(double seconds);

    // Loads a scene from JSON text ({"objects": [...]}); fails the test on data errors.
    void loadJson(const std::string& json, const std::string& name = "Test");
    bool loadAssetsScene(const std::string& name);
    engine::SceneObject* find(const std::string& path) { return runtime_->findByPath(path); }
    engine::SceneObject& get(const std::string& path);

private:
    engine::LogCapture log_;
    std::unique_ptr<engine::Runtime> runtime_;
    float frameTime_;
};

}  // namespace testing_support
