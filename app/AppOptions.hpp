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

    // How the game is shown: in a window when a display is present (scenarios stay
    // headless unless they ask), else headless.
    enum class Display { Auto, Window, Headless };
    Display display = Display::Auto;
    int width = 1280;
    int height = 720;
    std::optional<std::filesystem::path> screenshot;  // the window's last frame, as PNG
    bool secondsGiven = false;  // a window run ends after `seconds` of fixed frames; else when closed
};

}  // namespace quorvath_app
