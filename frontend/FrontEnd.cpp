/*
 * Ties the window, the GL passes and the sound to one runtime. Each frame pollEvents() moves SDL
 * events into the engine's input and the UI pointer, draw() renders the 3D scene and then the UI
 * into the back buffer, and present() shows it. The layout built in draw() is kept, because the
 * next poll tests the pointer against it. The sprite pictures and text pictures are shared between
 * the 3D passes and the UI.
 */
#include "frontend/FrontEnd.hpp"

#include <SDL.h>

#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "frontend/CameraView.hpp"
#include "frontend/Frustum.hpp"
#include "frontend/GameWindow.hpp"
#include "frontend/GlApi.hpp"
#include "frontend/MeshPass.hpp"
#include "frontend/SoundOutput.hpp"
#include "frontend/SpritePass.hpp"
#include "frontend/SpriteTextures.hpp"
#include "frontend/TextMeshPass.hpp"
#include "frontend/TextTextures.hpp"
#include "frontend/UiPass.hpp"

namespace frontend {

std::unique_ptr<FrontEnd> FrontEnd::open(engine::Runtime& runtime, const FrontEndOptions& options, std::string& error) {
    std::unique_ptr<FrontEnd> f(new FrontEnd(runtime));
    f->window_ = GameWindow::open(options.title, options.width, options.height, error);
    if (!f->window_) return nullptr;
    // The window comes first because the passes need its GL context. Each shared cache is made
    // before the passes that are built on it. If an init fails, dropping f tears down whatever
    // exists so far.
    f->meshes_ = std::make_unique<MeshPass>();
    f->pictures_ = std::make_unique<SpriteTextures>(runtime.assetsDir());
    f->sprites_ = std::make_unique<SpritePass>(*f->pictures_);
    f->texts_ = std::make_unique<TextTextures>();
    f->labels_ = std::make_unique<TextMeshPass>(*f->texts_);
    f->ui_ = std::make_unique<UiPass>(*f->pictures_, *f->texts_);
    if (!f->meshes_->init(error) || !f->sprites_->init(error) || !f->labels_->init(error) || !f->ui_->init(error))
        return nullptr;
    // sound_ may stay null, for one when sound is switched off, so draw() tests it before use.
    if (options.sound) f->sound_ = SoundOutput::open(runtime);
    f->fitScreen();
    return f;
}

engine::Camera* FrontEnd::viewCamera() const {
    if (engine::Camera* main = engine::Camera::main()) return main;
    for (engine::Camera* c : runtime_.findObjectsOfType<engine::Camera>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

FrontEnd::FrontEnd(engine::Runtime& runtime) : runtime_(runtime) {}

// Defined here because unique_ptr needs the forward-declared types complete. Members die in
// reverse order: the passes before the caches they were built on, and the window with its GL
// context last.
FrontEnd::~FrontEnd() = default;

void FrontEnd::fitScreen() {
    const int w = window_->width(), h = window_->height();
    if (auto* screen = runtime_.service<engine::Screen>(); screen && (screen->width() != w || screen->height() != h)) {
        screen->setSize(w, h);
    }
    // SDL reports the mouse in window units while drawing is in pixels: a window 1280 units wide
    // with 2560 pixels gives a factor of 2. A width of 0 falls back to 1.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window_->id()), &ww, &wh);
    input_.setView(w, h, ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f);
}

void FrontEnd::layOut() {
    layout_.build(runtime_, {static_cast<float>(window_->width()), static_cast<float>(window_->height())});
}

bool FrontEnd::pollEvents() {
    engine::Input* input = runtime_.service<engine::Input>();
    input_.endFrame();
    // The pointer acts on the UI as it stands: after frames run without a draw (a scenario's
    // frames, a scene change) the last drawn layout names objects that may be gone.
    if (!layout_.isCurrent(runtime_)) layOut();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitScreen();
        // Without an input service the queue is still drained and resizes still apply, but no
        // event reaches the bridge.
        if (!input) continue;
        input_.handle(e, *input);
        // Clicks follow the order of the events, over the UI the player saw last.
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
            pointer_.update(layout_, input_.pointer(), input_.pointerHeld());
    }
    // Covers movement after the last button event and polls with no events. The updates inside the
    // loop keep a press and release within one poll from merging into the final state.
    pointer_.update(layout_, input_.pointer(), input_.pointerHeld());
    if (input_.quitRequested()) open_ = false;
    return open_;
}

FrameStats FrontEnd::draw() {
    FrameStats stats;
    const int w = window_->width(), h = window_->height();
    const engine::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    glViewport(0, 0, w, h);
    glClearColor(0.53f, 0.72f, 0.88f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A height of 0 would break the aspect division. With no camera the 3D counts stay 0 and the
    // UI is still drawn.
    if (engine::Camera* camera = viewCamera(); camera && h > 0) {
        const CameraView view = CameraView::of(*camera, size.x / size.y);
        const Frustum frustum(view.viewProjection());
        // Has to run before the mesh pass draws the list and before its counters are read.
        drawList_.collect(runtime_, frustum, meshes_->radii());
        stats.meshDrawCalls = meshes_->draw(drawList_, view);
        stats.meshesDrawn = drawList_.drawn();
        stats.meshesCulled = drawList_.culled();
        // Labels sit on the boards they name; sprites (a level's lock) may stand in front of them.
        stats.labelDrawCalls = labels_->draw(runtime_, view, frustum, size);
        stats.spriteDrawCalls = sprites_->draw(runtime_, view, frustum);
        stats.spritesCulled = sprites_->culled();
    }
    layOut();
    stats.drawCalls =
        stats.meshDrawCalls + stats.labelDrawCalls + stats.spriteDrawCalls + ui_->draw(layout_, pointer_, size);
    // Comes after both the labels and the UI, as they share this cache within the frame.
    texts_->endFrame();
    if (sound_) sound_->update();
    return stats;
}

void FrontEnd::present() { window_->present(); }

// Reads the back buffer, so call it between draw() and present(); a swap leaves that buffer's
// contents undefined.
PngImage FrontEnd::capture() const { return window_->readPixels(); }

}  // namespace frontend
