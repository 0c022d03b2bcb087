// Frames per second of "Level 1" in a 1280x720 window with 20 police cars chasing, drawn by
// Mesa's software renderer under a virtual display (started here when DISPLAY is unset),
// and the draw calls each frame makes. A frame is the game's step, the draw and the swap.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../tests/app/VirtualDisplay.hpp"
#include "RaceSetup.hpp"
#include "engine/base/Log.hpp"
#include "frontend/FrontEnd.hpp"
#include "frontend/GameWindow.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;  // past the start delay
constexpr int kMeasuredFrames = 300;
constexpr int kChasers = 20;

void WindowFrame(benchmark::State& state) {
    std::unique_ptr<app_tests::VirtualDisplay> display;
    const char* named = std::getenv("DISPLAY");
    if (!named || !*named) {
        display = std::make_unique<app_tests::VirtualDisplay>();
        if (!display->running()) {
            state.SkipWithError(display->problem().c_str());
            return;
        }
        ::setenv("DISPLAY", display->name().c_str(), 1);
    }
    engine::Log::global().clearSinks();
    engine::Runtime rt(race_bench::config());
    std::string error;
    auto front = frontend::FrontEnd::open(rt, {"Quorvath bench", 1280, 720, false}, error);
    if (!front) {
        state.SkipWithError(error.c_str());
        return;
    }
    front->window().setSwapInterval(0);
    if (!race_bench::startRace(rt, state, kChasers)) return;
    auto frame = [&] {
        front->pollEvents();
        rt.frame(kFrame);
        const frontend::FrameStats stats = front->draw();
        front->present();
        return stats;
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    state.counters["chasers"] = static_cast<double>(rt.findAllWithTag("Enemy").size());
    double calls = 0, meshCalls = 0, drawn = 0, culled = 0;
    for (auto _ : state) {
        const frontend::FrameStats s = frame();
        calls += s.drawCalls;
        meshCalls += s.meshDrawCalls;
        drawn += s.meshesDrawn;
        culled += s.meshesCulled;
    }
    const auto avg = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["drawCalls"] = avg(calls);
    state.counters["meshDrawCalls"] = avg(meshCalls);
    state.counters["meshesDrawn"] = avg(drawn);
    state.counters["meshesCulled"] = avg(culled);
    front.reset();
    engine::Log::global().resetSinks();
    if (display) ::unsetenv("DISPLAY");
}

}  // namespace

BENCHMARK(WindowFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
