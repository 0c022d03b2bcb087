/*
 * Builds a runtime around a data folder and its store, installs the engine and platform services,
 * and loads the first scene. The constructor does the whole setup, so loadStartScene() can follow
 * at once. Analytics are read through a replaceable function, which starts out tied to the
 * simulated service when the runtime has that one.
 */
#include "app/GameSession.hpp"

#include "engine/EngineServices.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/common/SharedNames.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"

namespace quorvath_app {

const char* GameSession::defaultScene() { return Quorvath::scenes::kBoot; }

bool GameSession::loadStartScene() {
    const std::string scene = options_.scene.empty() ? defaultScene() : options_.scene;
    if (runtime_->loadSceneNow(scene)) return true;
    engine::log().error("Could not start: scene \"{}\" did not load", scene);
    return false;
}

GameSession::GameSession(const AppOptions& options) : options_(options) {
    // Filled in on the session's own copy, so options() reports the folder in use and the store
    // opens in that same one.
    if (options_.dataDir.empty()) options_.dataDir = engine::defaultDataFolder();
    engine::RuntimeConfig config;
    config.assetsDir = options_.assetsDir;
    config.seed = options_.seed;
    config.dataDir = options_.dataDir;
    config.store = engine::SqliteStore::open(engine::storeFile(options_.dataDir));
    runtime_ = std::make_unique<engine::Runtime>(std::move(config));
    engine::installEngineServices(*runtime_);
    platform::installPlatformServices(*runtime_);
    // Runs after both installs because it looks up a service in the runtime.
    useRecordedAnalytics();
}

GameSession::~GameSession() = default;

std::vector<engine::Json> GameSession::analyticsEvents() const {
    return analyticsEvents_ ? analyticsEvents_() : std::vector<engine::Json>{};
}

void GameSession::useRecordedAnalytics() {
    // A missing service and one of another type both end as null here, which leaves the source
    // unset and analyticsEvents() empty.
    auto* recorder = dynamic_cast<platform::SimulatedAnalytics*>(runtime_->service<platform::Analytics>());
    if (!recorder) return;
    setAnalyticsEvents([recorder] {
        // As the recorder writes them to its file: values naming a device or a token redacted.
        std::vector<engine::Json> out;
        for (auto& e : recorder->events()) {
            auto j = engine::Json::parse(platform::SimulatedAnalytics::toJsonLine(e), nullptr, false);
            // Parsing is told not to throw, so a line that does not parse arrives as a discarded
            // value and is left out.
            if (!j.is_discarded()) out.push_back(std::move(j));
        }
        return out;
    });
}

}  // namespace quorvath_app
