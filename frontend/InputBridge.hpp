#pragma once
// SDL events into the engine's input: the mouse as the pointer, fingers as touches (the first
// one also reaches the pointer, through the mouse events SDL makes of touches), arrow keys and A/D, W/S as the
// "Horizontal" and "Vertical" axes, Enter as "Submit", Escape as "Cancel", and every key by its name.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"

union SDL_Event;

namespace frontend {

class InputBridge {
public:
    // `height` of the drawable in pixels turns SDL's top-left origin into the engine's
    // bottom-left one; `scale` maps window coordinates to drawable pixels.
    void setView(int width, int height, float scale) {
        width_ = width;
        height_ = height;
        scale_ = scale;
    }

    // True when the event was input (and was passed on).
    bool handle(const SDL_Event& e, engine::Input& input);
    // Ended and cancelled touches leave the list after the frame that showed them.
    void endFrame();

    engine::Vec2 pointer() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool quitRequested() const { return quit_; }

    // The engine's name for a key ("Left", "A", "Return", "Space", "Escape").
    static std::string keyName(int keycode);

private:
    void key(int keycode, bool down, engine::Input& input);
    void updateAxes(engine::Input& input);
    void pushTouches(engine::Input& input);

    int width_ = 0, height_ = 0;
    float scale_ = 1;
    engine::Vec2 pointer_{0, 0};
    bool held_ = false;
    bool quit_ = false;
    std::set<int> keys_;
    std::map<long long, engine::Touch> touches_;
    std::vector<long long> ending_;
};

}  // namespace frontend
