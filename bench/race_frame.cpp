// One race frame of "Level 1" with a given number of police cars chasing the player and of
// pickups and obstacles standing on the street ahead.
#include <benchmark/benchmark.h>

#include "engine/EngineServices.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "platform/PlatformServices.hpp"

namespace {

void RaceFrame(benchmark::State& state) {
    engine::Log::global().clearSinks();
    engine::RuntimeConfig config;
    config.assetsDir = QUORVATH_ASSETS_DIR;
    engine::Runtime rt(std::move(config));
    engine::installEngineServices(rt);
    platform::installPlatformServices(rt);
    if (!rt.loadSceneNow("Level 1")) {
        state.SkipWithError("Level 1 did not load");
        return;
    }
    const int chasers = static_cast<int>(state.range(0));
    auto* police = rt.resources().loadTemplate("Cars/Police/Police Car");
    int placed = static_cast<int>(rt.findAllWithTag("Enemy").size());
    for (int i = placed; i < chasers && police; ++i)
        rt.instantiate(*police, engine::Vec3{static_cast<float>((i % 5) * 4 - 8), 0, -20.0f - 6.0f * (i / 5)},
                       engine::Quat{1, 0, 0, 0});
    const char* props[] = {"Items/Coins", "Obstacles/Tree", "Items/Health", "Obstacles/Block"};
    for (int i = 0; i < state.range(1); ++i)
        if (auto* t = rt.resources().loadTemplate(props[i % 4]))
            rt.instantiate(*t, engine::Vec3{static_cast<float>((i % 10) * 6 - 27), 0, 40.0f + 8.0f * (i / 10)},
                           engine::Quat{1, 0, 0, 0});
    for (int i = 0; i < 120; ++i) rt.frame(1.0f / 60.0f);  // past the start delay
    for (auto _ : state) rt.frame(1.0f / 60.0f);
    state.counters["chasers"] = static_cast<double>(rt.findAllWithTag("Enemy").size());
    engine::Log::global().resetSinks();
}

}  // namespace

BENCHMARK(RaceFrame)->Args({20, 0})->Args({100, 100})->Unit(benchmark::kMicrosecond);
