#pragma once
// A scene of the game in a window of a given size on the virtual display, inside the test:
// stepped at a fixed frame time, with real mouse clicks and keys put through SDL's event queue.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "QuorvathProcess.hpp"
#include "app/GameSession.hpp"
#include "engine/math/Types.hpp"
#include "frontend/FrontEnd.hpp"

namespace engine {
class KeyValueStore;
class SceneObject;
}  // namespace engine

namespace app_tests {

class WindowedGame {
public:
    // Call what sets up the game's shared state before this, as a menu would before the scene;
    // `beforeStart` may set store values before the scene loads (a second launch, say).
    WindowedGame(const std::string& scene, int width, int height,
                 const std::function<void(engine::KeyValueStore&)>& beforeStart = {});
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    engine::Runtime& rt() { return session_->runtime(); }
    frontend::FrontEnd& front() { return *front_; }
    bool open() const { return front_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // `n` frames of 1/60 s: events in, the frame, the picture drawn and shown.
    void frames(int n);
    // Frames the window does not draw, as a scenario's steps between two draws run them.
    void undrawnFrames(int n);
    // A left click at a point of the engine's screen (pixels, origin bottom-left).
    void click(engine::Vec2 at);
    // A left click on the middle of `object`'s box this frame; false when it is not laid out.
    bool clickOn(const engine::SceneObject& object);
    void key(SDL_Keycode code, bool down);

private:
    int width_, height_;
    TempFolder tmp_;
    std::unique_ptr<quorvath_app::GameSession> session_;
    std::unique_ptr<frontend::FrontEnd> front_;
};

}  // namespace app_tests
