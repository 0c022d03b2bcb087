// One runtime frame with 1,000 objects carrying 3 components each (frame and late-frame hooks),
// beside the reference it is held to: a hand-written loop of the same virtual calls over the
// same components. The goal is a runtime frame within 2x of the reference.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace {

struct Spinner : engine::Behaviour {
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

// The same components, their two hooks called straight from a list: what the frame loop
// would cost with no bookkeeping at all.
void HandWrittenLoop(benchmark::State& state) {
    engine::RuntimeConfig config;
    config.assetsDir = QUORVATH_ASSETS_DIR;
    engine::Runtime rt(std::move(config));
    const int objects = static_cast<int>(state.range(0));
    std::vector<engine::Component*> components;
    for (int i = 0; i < objects; ++i) {
        auto& o = rt.createObject("O" + std::to_string(i));
        for (int c = 0; c < 3; ++c) components.push_back(&o.addComponent<Spinner>());
    }
    rt.frame(1.0f / 60.0f);
    for (auto _ : state) {
        for (engine::Component* c : components) c->frame();
        for (engine::Component* c : components) c->lateFrame();
    }
    state.SetItemsProcessed(state.iterations() * objects * 3);
}

}  // namespace

BENCHMARK(FrameLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);
