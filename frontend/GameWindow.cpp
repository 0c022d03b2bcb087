#include "frontend/GameWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "frontend/GlApi.hpp"
#include "frontend/XErrorGuard.hpp"

namespace frontend {

namespace {

bool named(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

}  // namespace

bool GameWindow::displayPresent() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

std::unique_ptr<GameWindow> GameWindow::open(const std::string& title, int width, int height, std::string& error) {
    // Only a real display: without this SDL would fall back to an off-screen driver when
    // the named display can't be reached. SDL_VIDEODRIVER in the environment still wins.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow());
    const XErrorGuard guard;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    return w;
}

GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up for the rest of the process: quitting it closes the display and
    // unloads the GL driver, and the next window would load it all again.
}

int GameWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GameWindow::setSwapInterval(int blanks) { SDL_GL_SetSwapInterval(blanks > 0 ? 1 : 0); }

void GameWindow::present() { SDL_GL_SwapWindow(window_); }

std::uint32_t GameWindow::id() const { return SDL_GetWindowID(window_); }

PngImage GameWindow::readPixels() const {
    PngImage image;
    image.width = width();
    image.height = height();
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // OpenGL's rows run from the bottom; a picture's from the top.
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * row),
                         image.rgba.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y + 1) * row),
                         image.rgba.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * row));
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace frontend
