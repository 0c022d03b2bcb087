#pragma once
// Plays a one-shot sound with a random pitch, on start or on a press of its object's button.
// The pitch follows the time scale, so slow motion sounds lower.
#include <memory>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class AudioClip;
}

namespace Quorvath {

class ZelkPlaySound : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> sound;  // played by PlayCurrentSound
    std::string soundSourceTag = "Sound";      // whose audio source plays; empty: this object's own
    bool playOnStart = true;
    bool playOnClick = false;             // on every press of this object's button
    engine::Vec2 pitchRange{0.9f, 1.1f};  // (minimum, maximum), both ends possible

    static void reflect(engine::TypeBuilder<ZelkPlaySound>& t);

    void start() override;

    void PlayCurrentSound();
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Quorvath
