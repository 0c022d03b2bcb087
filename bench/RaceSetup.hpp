#pragma once
// Shared by the race benchmarks: a runtime with every service, "Level 1" loaded and police
// cars placed behind the start until `chasers` chase the player.
#include <benchmark/benchmark.h>

#include "engine/EngineServices.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "platform/PlatformServices.hpp"

namespace race_bench {

inline engine::RuntimeConfig config() {
    engine::RuntimeConfig c;
    c.assetsDir = QUORVATH_ASSETS_DIR;
    return c;
}

// False, with the benchmark marked failed, when the level or the police car is missing.
inline bool startRace(engine::Runtime& rt, benchmark::State& state, int chasers) {
    engine::installEngineServices(rt);
    platform::installPlatformServices(rt);
    if (!rt.loadSceneNow("Level 1")) {
        state.SkipWithError("Level 1 did not load");
        return false;
    }
    auto* police = rt.resources().loadTemplate("Cars/Police/Police Car");
    if (!police) {
        state.SkipWithError("no police car template");
        return false;
    }
    for (int i = static_cast<int>(rt.findAllWithTag("Enemy").size()); i < chasers; ++i)
        rt.instantiate(*police, engine::Vec3{static_cast<float>((i % 5) * 4 - 8), 0, -20.0f - 6.0f * (i / 5)},
                       engine::Quat{1, 0, 0, 0});
    return true;
}

}  // namespace race_bench
