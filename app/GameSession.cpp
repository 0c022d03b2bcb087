#include "app/GameSession.hpp"

#include "engine/EngineServices.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/store/SqliteStore.hpp"

namespace quorvath_app {

const char* GameSession::defaultScene() { return "Level 1"; }

GameSession::GameSession(const AppOptions& options) : options_(options) {
    if (options_.dataDir.empty()) options_.dataDir = engine::defaultDataFolder();
    engine::RuntimeConfig config;
    config.assetsDir = options_.assetsDir;
    config.seed = options_.seed;
    config.dataDir = options_.dataDir;
    config.store = engine::SqliteStore::open(engine::storeFile(options_.dataDir));
    runtime_ = std::make_unique<engine::Runtime>(std::move(config));
    engine::installEngineServices(*runtime_);
}

GameSession::~GameSession() = default;

}  // namespace quorvath_app
