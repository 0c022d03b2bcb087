// How a race frame of "Level 1" grows with the number of police cars chasing the player.
// Each run loads the level, places N chasers, plays past the start delay, then measures a
// fixed number of frames, so every N is timed on the same stretch of the race however many
// iterations another run took. The goal is close to linear: cost(2000) / cost(100) ≤ 25.
#include <benchmark/benchmark.h>

#include "RaceSetup.hpp"
#include "engine/base/Log.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;  // past the start delay
constexpr int kMeasuredFrames = 30;

void RaceScaling(benchmark::State& state) {
    engine::Log::global().clearSinks();
    engine::Runtime rt(race_bench::config());
    if (!race_bench::startRace(rt, state, static_cast<int>(state.range(0)))) return;
    for (int i = 0; i < kWarmUpFrames; ++i) rt.frame(kFrame);
    state.counters["chasersAtStart"] = static_cast<double>(rt.findAllWithTag("Enemy").size());
    for (auto _ : state) rt.frame(kFrame);
    state.counters["chasersAtEnd"] = static_cast<double>(rt.findAllWithTag("Enemy").size());
    engine::Log::global().resetSinks();
}

}  // namespace

BENCHMARK(RaceScaling)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
