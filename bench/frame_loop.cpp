// One runtime frame with 1,000 objects carrying 3 components each (frame and late-frame hooks).
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void frame() override { angle += 90.0f * runtime().time().deltaTime; }
    void lateFrame() override { benchmark::DoNotOptimize(angle); }
};

void FrameLoop(benchmark::State& state) {
    engine::RuntimeConfig config;
    config.assetsDir = QUORVATH_ASSETS_DIR;
    engine::Runtime rt(std::move(config));
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto& o = rt.createObject("O" + std::to_string(i));
        for (int c = 0; c < 3; ++c) o.addComponent<Spinner>();
    }
    rt.frame(1.0f / 60.0f);
    for (auto _ : state) rt.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * objects * 3);
}

}  // namespace

BENCHMARK(FrameLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);
