#pragma once
// Music and sound toggle buttons. The two levels are shared by every toggle for the whole
// process and persist in the store; music drives the "Music" object's source, sound the
// global listener.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class AudioSource;
}

namespace Quorvath {

class ZelkAudioControl : public engine::Behaviour {
public:
    static inline float currentSoundVolume = 1;  // 0 or 1
    static inline float currentMusicVolume = 1;  // 0 or 1

    static void reflect(engine::TypeBuilder<ZelkAudioControl>& t);

    void created() override;

    void ToggleMusic();
    void ToggleSound();

private:
    engine::AudioSource* musicSource() const;
    void applyMusic() const;
    void applySound() const;
    // Dims the button to half alpha when off and writes "<word>:ON" / "<word>:OFF" on its label.
    void showLevel(const std::string& word, bool on);
    void setLabel(const std::string& value);
};

}  // namespace Quorvath
