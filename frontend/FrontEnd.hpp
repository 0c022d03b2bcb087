#pragma once
// The window a player sees: it draws the runtime's scene (meshes, 3D labels, then sprites) through the main
// camera and the UI canvases over it, turns SDL events into engine input and UI clicks, and plays the audio
// sources. Construct with open(); every call needs the same runtime.
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Types.hpp"
#include "frontend/DrawList.hpp"
#include "frontend/FrameStats.hpp"
#include "frontend/InputBridge.hpp"
#include "frontend/PngImage.hpp"
#include "frontend/UiLayout.hpp"
#include "frontend/UiPointer.hpp"

namespace engine {
class Camera;
class Runtime;
}  // namespace engine

namespace frontend {

class GameWindow;
class MeshPass;
class SpritePass;
class SpriteTextures;
class TextMeshPass;
class TextTextures;
class UiPass;
class SoundOutput;

struct FrontEndOptions {
    std::string title = "Quorvath";
    int width = 1280;
    int height = 720;
    bool sound = true;
};

class FrontEnd {
public:
    // nullptr with one line in `error` when no window or GL 3.3 context could be made.
    static std::unique_ptr<FrontEnd> open(engine::Runtime& runtime, const FrontEndOptions& options, std::string& error);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Feeds every waiting SDL event to the engine's input and keeps the screen's size in step
    // with the window. Returns false once the player closed the window.
    bool pollEvents();
    // After the runtime's frame: the pointer's UI clicks, the picture, the sounds.
    FrameStats draw();
    // Shows the drawn frame.
    void present();
    // The frame drawn last, as it will be shown.
    PngImage capture() const;

    const UiLayout& layout() const { return layout_; }
    const UiPointer& pointer() const { return pointer_; }
    GameWindow& window() { return *window_; }

private:
    explicit FrontEnd(engine::Runtime& runtime);
    void fitScreen();
    // Lays the UI out over the window as the runtime's scene stands now.
    void layOut();
    // The main camera; else, as a scene without one is still seen, its first live camera.
    engine::Camera* viewCamera() const;

    engine::Runtime& runtime_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<MeshPass> meshes_;
    // The sprites' pictures, read once for the 3D and UI passes; after the window, before them.
    std::unique_ptr<SpriteTextures> pictures_;
    std::unique_ptr<SpritePass> sprites_;
    // The texts' pictures, for the 3D labels and the UI alike.
    std::unique_ptr<TextTextures> texts_;
    std::unique_ptr<TextMeshPass> labels_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<SoundOutput> sound_;
    DrawList drawList_;
    UiLayout layout_;
    UiPointer pointer_;
    InputBridge input_;
    bool open_ = true;
};

}  // namespace frontend
