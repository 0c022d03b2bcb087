#pragma once
// A scene of the game in a window inside the test, stepped at a fixed frame time, with clicks
// and keys sent through SDL's event queue.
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
    // `beforeStart` may set store values before the scene loads (a second launch, say).
    WindowedGame(const std::string& scene, int width, int height,
                 const std::function<void(engine::KeyValueStore&)>& beforeStart = {});
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    engine::Runtime& rt() { return session_->runtime(); }
    frontend::FrontEnd& front() { return *front_; }
    bool open() const { return front_ != nullptr; }

    // `n` frames of 1/60 s: events, the frame, drawing, presenting.
    void frames(int n);
    // A left click at a point of the engine's screen (pixels, origin bottom-left).
    void click(engine::Vec2 at);
    // A left click on the middle of `object`'s box this frame; false when it is not laid out.
    bool clickOn(const engine::SceneObject& object);
    void key(SDL_Keycode code, bool down);

private:
    int height_;
    TempFolder tmp_;
    std::unique_ptr<quorvath_app::GameSession> session_;
    std::unique_ptr<frontend::FrontEnd> front_;
};

}  // namespace app_tests
