// Heap allocations in race frames of "Level 1", counted by replacing the global operator
// new in this program only. The goal is none in a steady frame (one that places or removes
// no object): per-frame work reuses its buffers.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RaceSetup.hpp"
#include "engine/base/Log.hpp"
#include "engine/object/Scene.hpp"
#include "engine/object/SceneObject.hpp"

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

// Objects in every loaded scene: a frame that changes the count placed or removed objects.
size_t objectCount(engine::Runtime& rt) {
    size_t n = 0;
    for (engine::Scene* s : rt.scenes())
        for (auto& root : s->roots()) root->visit([&](const engine::SceneObject&) { ++n; });
    return n;
}

// Args: extra police cars chasing beside the level's own (0: the default level), and the
// frames run before counting: 300 (5 s) is past the start delay and the first spawns, while
// the lists the frame reuses still reach new sizes now and then; by 3000 (50 s) they have
// grown to what the run needs.
// Counters: steadyFrameAllocs, the goal of none, counts the allocations of frames that
// neither placed nor removed an object; spawnFrameAllocs those of the frames that did
// (building a new object allocates it, its components and its lists).
void RaceAllocations(benchmark::State& state) {
    engine::Log::global().clearSinks();
    engine::Runtime rt(race_bench::config());
    if (!race_bench::startRace(rt, state, static_cast<int>(state.range(0)))) return;
    for (long i = 0; i < state.range(1); ++i) rt.frame(kFrame);
    long frames = 0, counted = 0;
    long allocatingFrames = 0;
    long steadyFrames = 0, steadyAllocs = 0, spawnAllocs = 0;
    size_t objects = objectCount(rt);
    for (auto _ : state) {
        const long start = allocations.load();
        rt.frame(kFrame);
        const long made = allocations.load() - start;
        state.PauseTiming();
        const size_t now = objectCount(rt);
        const bool steady = now == objects;
        objects = now;
        state.ResumeTiming();
        ++frames;
        counted += made;
        if (made) ++allocatingFrames;
        if (steady) {
            ++steadyFrames;
            steadyAllocs += made;
        } else {
            spawnAllocs += made;
        }
    }
    state.counters["allocsPerFrame"] = frames ? static_cast<double>(counted) / static_cast<double>(frames) : 0;
    state.counters["allocs"] = static_cast<double>(counted);
    state.counters["allocatingFrames"] = static_cast<double>(allocatingFrames);
    state.counters["steadyFrames"] = static_cast<double>(steadyFrames);
    state.counters["steadyFrameAllocs"] = static_cast<double>(steadyAllocs);
    state.counters["spawnFrameAllocs"] = static_cast<double>(spawnAllocs);
    engine::Log::global().resetSinks();
}

}  // namespace

BENCHMARK(RaceAllocations)
    ->Args({0, 300})
    ->Args({0, 3000})
    ->Args({100, 300})
    ->Iterations(120)
    ->Unit(benchmark::kMicrosecond);
