#pragma once
// The SDL2 window with an OpenGL 3.3 core context, its drawable size and the back buffer's
// pixels for screenshots.
#include <cstdint>
#include <memory>
#include <string>

#include "frontend/PngImage.hpp"

struct SDL_Window;

namespace frontend {

class GameWindow {
public:
    // Whether a display can be reached: an X11 or Wayland display named in the environment.
    static bool displayPresent();

    // nullptr with one line saying why in `error` (no display, no GL 3.3 context...).
    static std::unique_ptr<GameWindow> open(const std::string& title, int width, int height, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    int width() const;
    int height() const;
    // Vertical sync: 0 off, else wait for that many blanks (the driver may refuse).
    void setSwapInterval(int blanks);
    void present();
    // The current back buffer, read before present().
    PngImage readPixels() const;
    std::uint32_t id() const;

private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace frontend
