#pragma once
// What the command line chose for one run of the game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quorvath_app {

struct AppOptions {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    std::string scene;
    double seconds = 10;
    float frame = 1.0f / 60.0f;
    std::optional<std::filesystem::path> scenario;
    bool logJson = false;
};

}  // namespace quorvath_app
