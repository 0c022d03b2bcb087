/*
 * Owns one engine runtime for a test: the constructor configures it and installs the services, the
 * loaders bring in a scene, and run() turns seconds into a frame count for step().
 */
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Json.hpp"

namespace testing_support {

TestWorld::TestWorld(std::uint64_t seed, float frameTime, std::unique_ptr<engine::KeyValueStore> store)
    : frameTime_(frameTime) {
    engine::RuntimeConfig config;
    config.assetsDir = QUORVATH_ASSETS_DIR;
    config.seed = seed;
    config.store = std::move(store);
    runtime_ = std::make_unique<engine::Runtime>(std::move(config));
    installTestServices(*runtime_);
}

// log_ is declared before runtime_, so it still exists while the runtime shuts down.
TestWorld::~TestWorld() { runtime_.reset(); }

void TestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->frame(frameTime_);
}

void TestWorld::run(double seconds) {
    // Rounds up, so 0.6 of a frame runs one; the small subtraction keeps float error such as
    // 3.0000001 at 3 frames instead of 4.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-6));
    step(frames);
}

void TestWorld::loadJson(const std::string& json, const std::string& name) {
    // Compared as a difference, so errors logged before this load don't fail it.
    const int before = log_.count(engine::LogLevel::Error);
    bool ok = runtime_->loadSceneFromJson(name, engine::Json::parse(json));
    EXPECT_TRUE(ok) << "scene data had errors";
    EXPECT_EQ(log_.count(engine::LogLevel::Error), before) << "scene data logged errors";
}

bool TestWorld::loadAssetsScene(const std::string& name) { return runtime_->loadSceneNow(name); }

engine::SceneObject& TestWorld::get(const std::string& path) {
    auto* o = find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

}  // namespace testing_support
