#pragma once
// A game scene in a window of a given size on the virtual display, inside the test: stepped at
// a fixed frame time, with real mouse clicks and keys put through SDL's event queue.
#include <SDL.h>

#include <memory>
#include <string>

#include "QuorvathProcess.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Runtime;
}
namespace frontend {
class FrontEnd;
}
namespace quorvath_app {
class GameSession;
}

namespace app_tests {

class WindowedGame {
public:
    // Call what sets up the game's shared state before this, as a menu would before the scene.
    WindowedGame(int width, int height, const std::string& scene);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    engine::Runtime& rt();
    frontend::FrontEnd& front() { return *front_; }
    bool open() const { return front_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // n frames of 1/60 s: events in, the frame, the picture drawn and shown.
    void frames(int n);
    // Frames the window does not draw, as a scenario's steps between two draws run them.
    void undrawnFrames(int n);
    // A left click at a point of the engine's screen (pixels, origin bottom-left).
    void click(engine::Vec2 at);
    void key(SDL_Keycode code, bool down);

private:
    int width_, height_;
    TempFolder tmp_;
    std::unique_ptr<quorvath_app::GameSession> session_;
    std::unique_ptr<frontend::FrontEnd> front_;
};

}  // namespace app_tests
