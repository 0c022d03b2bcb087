// One race frame of "Level 1" with a given number of police cars chasing the player and of
// pickups and obstacles standing on the street ahead.
#include <benchmark/benchmark.h>

#include "RaceSetup.hpp"
#include "engine/base/Log.hpp"

namespace {

void RaceFrame(benchmark::State& state) {
    engine::Log::global().clearSinks();
    engine::Runtime rt(race_bench::config());
    if (!race_bench::startRace(rt, state, static_cast<int>(state.range(0)))) return;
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
