// The JSON reader of scenes, object templates and typed resources (clips,
// sprites, materials, string tables...): one input is read as each of them.
#include "FuzzTarget.hpp"

#include "engine/EngineServices.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "platform/PlatformServices.hpp"

#include <memory>

namespace {

// One runtime for the whole run, as the game has; each input replaces its scene.
engine::Runtime& runtime() {
    static std::unique_ptr<engine::Runtime> instance = [] {
        engine::RuntimeConfig config;
        config.assetsDir = QUORVATH_ASSETS_DIR;
        auto rt = std::make_unique<engine::Runtime>(std::move(config));
        engine::installEngineServices(*rt);
        platform::installPlatformServices(*rt);
        return rt;
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    std::string error;
    auto json = engine::parseJson(fuzz::text(data, size), "fuzz.json", error);
    if (!json) return 0;
    engine::Runtime& rt = runtime();
    rt.loadSceneFromJson("Fuzz", *json, "fuzz.json");
    rt.frame(0.02f);
    // A fresh resource store, so no input sees another's cache.
    engine::Resources resources(std::string(QUORVATH_ASSETS_DIR) + "/resources");
    resources.addJson("Fuzz/Input", *json);
    resources.loadTemplate("Fuzz/Input");
    resources.loadAny("Fuzz/Input");
    return 0;
}
