/*
 * Runs a game session and its window inside the test process, on the shared virtual display, one
 * fixed step of 1/60 second at a time. Clicks and keys go into SDL's queue addressed to this
 * window, so they take effect only when a later frames() polls it; undrawnFrames() neither polls
 * nor draws. Clicking on an object depends on the front end's layout having a box for it.
 */
#include "WindowedGame.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "VirtualDisplay.hpp"
#include "engine/core/Runtime.hpp"
#include "frontend/GameWindow.hpp"

namespace app_tests {

WindowedGame::WindowedGame(const std::string& scene, int width, int height,
                           const std::function<void(engine::KeyValueStore&)>& beforeStart)
    : width_(width), height_(height) {
    ::setenv("DISPLAY", VirtualDisplay::shared().name().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    quorvath_app::AppOptions opt;
    opt.assetsDir = QUORVATH_ASSETS_DIR;
    opt.dataDir = tmp_.fresh("data");
    opt.scene = scene;
    session_ = std::make_unique<quorvath_app::GameSession>(opt);
    std::string error;
    front_ = frontend::FrontEnd::open(rt(), {"Quorvath test", width, height, false}, error);
    EXPECT_TRUE(front_) << error;
    // Runs before the start scene loads, so the scene finds the stored values already in place.
    if (beforeStart) beforeStart(rt().store());
    EXPECT_TRUE(session_->loadStartScene());
}

WindowedGame::~WindowedGame() {
    // The front end was opened on the session's runtime, so it has to go first.
    front_.reset();
    session_.reset();
    ::unsetenv("DISPLAY");
}

void WindowedGame::frames(int n) {
    for (int i = 0; i < n; ++i) {
        front_->pollEvents();
        rt().frame(1.0f / 60.0f);
        front_->draw();
        front_->present();
    }
}

void WindowedGame::undrawnFrames(int n) {
    for (int i = 0; i < n; ++i) rt().frame(1.0f / 60.0f);
}

void WindowedGame::click(engine::Vec2 at) {
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        // SDL counts rows from the top, the engine from the bottom: in a window 360 high, y 10
        // becomes 349.
        const int x = static_cast<int>(at.x), y = height_ - 1 - static_cast<int>(at.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = front_->window().id();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = front_->window().id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
}

bool WindowedGame::clickOn(const engine::SceneObject& object) {
    const frontend::ScreenBox* box = front_->layout().boxOf(object);
    if (!box) return false;
    click(box->centre());
    return true;
}

void WindowedGame::key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = front_->window().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace app_tests
