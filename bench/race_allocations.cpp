// Heap allocations in a steady race frame of "Level 1", counted by replacing the global
// operator new in this program only. The goal is none: per-frame work reuses its buffers.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RaceSetup.hpp"
#include "engine/base/Log.hpp"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The replacements pair malloc with free themselves; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;  // past the start delay and the first spawns

// Arg: extra police cars chasing beside the level's own (0: the default level).
void RaceAllocations(benchmark::State& state) {
    engine::Log::global().clearSinks();
    engine::Runtime rt(race_bench::config());
    if (!race_bench::startRace(rt, state, static_cast<int>(state.range(0)))) return;
    for (int i = 0; i < kWarmUpFrames; ++i) rt.frame(kFrame);
    const long before = allocations.load();
    long frames = 0;
    long allocatingFrames = 0;  // frames that placed or removed objects (spawns, deaths)
    for (auto _ : state) {
        const long start = allocations.load();
        rt.frame(kFrame);
        ++frames;
        if (allocations.load() != start) ++allocatingFrames;
    }
    const long counted = allocations.load() - before;
    state.counters["allocsPerFrame"] = frames ? static_cast<double>(counted) / static_cast<double>(frames) : 0;
    state.counters["allocs"] = static_cast<double>(counted);
    state.counters["allocatingFrames"] = static_cast<double>(allocatingFrames);
    engine::Log::global().resetSinks();
}

}  // namespace

BENCHMARK(RaceAllocations)->Arg(0)->Arg(100)->Iterations(120)->Unit(benchmark::kMicrosecond);
