/*
 * Translates SDL events into calls on the engine's input object, which each call receives as a
 * parameter. handle() sorts events by type and keeps what must outlast one event: held keys, the
 * pointer and the touches by finger. Key changes recompute both axes, and finger events resend the
 * whole touch list. endFrame() belongs after the frame that used the touches, because it removes
 * the ended ones and settles the others.
 */
#include "frontend/InputBridge.hpp"

#include <SDL.h>

namespace frontend {

namespace {

// Each side counts once, however many of its keys are held: Left and A together give -1, and Left
// with D gives 0.
float direction(const std::set<int>& keys, std::initializer_list<int> minus, std::initializer_list<int> plus) {
    float v = 0;
    for (int k : minus)
        if (keys.count(k)) {
            v -= 1;
            break;
        }
    for (int k : plus)
        if (keys.count(k)) {
            v += 1;
            break;
        }
    return v;
}

}  // namespace

std::string InputBridge::keyName(int keycode) {
    switch (keycode) {
        case SDLK_RETURN:
            return "Return";
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        default:
            break;
    }
    // Other keys take SDL's own name. An empty result makes key() skip the named button.
    const char* n = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
    return n ? n : "";
}

void InputBridge::updateAxes(engine::Input& input) {
    input.setAxis("Horizontal", direction(keys_, {SDLK_LEFT, SDLK_a}, {SDLK_RIGHT, SDLK_d}));
    input.setAxis("Vertical", direction(keys_, {SDLK_DOWN, SDLK_s}, {SDLK_UP, SDLK_w}));
}

void InputBridge::key(int keycode, bool down, engine::Input& input) {
    // The held set must change before updateAxes(), which works out the axes from it.
    if (down) keys_.insert(keycode);
    else keys_.erase(keycode);
    updateAxes(input);
    const std::string name = keyName(keycode);
    if (!name.empty()) input.setButton(name, down);
    if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) input.setButton("Submit", down);
    if (keycode == SDLK_ESCAPE) input.setButton("Cancel", down);
}

void InputBridge::pushTouches(engine::Input& input) {
    std::vector<engine::Touch> list;
    for (auto& [id, t] : touches_) list.push_back(t);
    input.setTouches(std::move(list));
}

bool InputBridge::handle(const SDL_Event& e, engine::Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is swallowed as handled input, so a held key presses its button only
            // once.
            if (e.key.repeat) return true;
            key(e.key.keysym.sym, e.type == SDL_KEYDOWN, input);
            return true;
        case SDL_MOUSEMOTION:
            // Scale first, then flip: with a drawable 720 high and scale 2, window y 100 becomes
            // 720 - 200 = 520 from the bottom.
            pointer_ = {static_cast<float>(e.motion.x) * scale_,
                        static_cast<float>(height_) - static_cast<float>(e.motion.y) * scale_};
            input.setPointer(pointer_, held_);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            pointer_ = {static_cast<float>(e.button.x) * scale_,
                        static_cast<float>(height_) - static_cast<float>(e.button.y) * scale_};
            held_ = e.type == SDL_MOUSEBUTTONDOWN;
            input.setPointer(pointer_, held_);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            engine::Touch t;
            t.fingerId = static_cast<int>(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // drawable size and scale_ plays no part.
            t.position = {e.tfinger.x * static_cast<float>(width_), (1 - e.tfinger.y) * static_cast<float>(height_)};
            t.phase = e.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                      : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                               : engine::TouchPhase::Moved;
            // A lifted finger stays in the map as Ended so that the engine sees it once. ending_
            // remembers it for endFrame() to erase.
            touches_[e.tfinger.fingerId] = t;
            if (e.type == SDL_FINGERUP) ending_.push_back(e.tfinger.fingerId);
            pushTouches(input);
            return true;
        }
        default:
            return false;
    }
}

void InputBridge::endFrame() {
    // The engine moves the list it was given on by itself; this keeps the copy sent with
    // the next event in step.
    for (long long id : ending_) touches_.erase(id);
    ending_.clear();
    // A finger that sends no event next frame would otherwise be resent as Began or Moved along
    // with another finger's event.
    for (auto& [id, t] : touches_) t.phase = engine::TouchPhase::Stationary;
}

}  // namespace frontend
