#pragma once
// The UI, audio and render calls of the run controller, in one place: labels, the score
// text's animation, the game-over and cash-register sounds and the ground's texture scroll.
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class SceneObject;
class AudioClip;
class Runtime;
}  // namespace engine

namespace Quorvath {

class RunControllerUi {
public:
    // The text label on `o` shows `value`; an error line when `o` has none.
    static void setText(engine::SceneObject& o, const std::string& value);
    // Plays the clip animation on `o`, if it carries one.
    static void playAnimation(engine::SceneObject& o);

    // The audio source on `o` plays `clip` once at pitch 1; false when `o` has no audio source.
    static bool playOneShot(engine::SceneObject& o, const std::shared_ptr<engine::AudioClip>& clip);
    static void setMuted(engine::SceneObject& o, bool muted);
    // Loads the clip at `path`, makes it the clip of the audio source on `o` (looping off) and plays
    // it. False when the clip or the source is missing.
    static bool playClipAt(engine::Runtime& rt, engine::SceneObject& o, const std::string& path);

    // The coin-counter effect of the end-of-run screens: a copy of the template at `path`, its
    // sound muted when nothing is counted. Missing when the template is (an error line says so).
    static engine::Ref<engine::SceneObject> spawnCounter(engine::Runtime& rt, const std::string& path, bool muted);
    // The counter's closing clip at `clipPath`; an error line when it cannot play.
    static void ringCounter(engine::Runtime& rt, const engine::Ref<engine::SceneObject>& counter, const std::string& clipPath);

    // Offsets "_MainTex" of the own material of the renderer on `o`.
    static void setMainTextureOffset(engine::SceneObject& o, engine::Vec2 offset);
};

}  // namespace Quorvath
