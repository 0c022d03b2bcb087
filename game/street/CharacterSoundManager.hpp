#pragma once
// Speaks a character's voice lines in shuffled order: the first at once, then one after each
// random pause, every line once per pass before any repeats. Silent when sound is off at start.
#include <memory>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Quorvath {

class CharacterSoundManager : public engine::Behaviour {
public:
    static constexpr const char* kSoundVolumeKey = "SoundVolume";
    static constexpr const char* kMutedLogLine = "Sound is muted, CharacterSoundManager is disabled.";

    std::vector<std::shared_ptr<engine::AudioClip>> mySounds;  // the voice lines
    float minDelay = 5;                                        // bounds of the pause between lines, seconds
    float maxDelay = 10;
    engine::Ref<engine::AudioSource> audioSource;                    // else the object's own source
    std::vector<std::shared_ptr<engine::AudioClip>> shuffledSounds;  // the current pass
    int currentIndex = 0;                                            // next position in shuffledSounds

    static void reflect(engine::TypeBuilder<CharacterSoundManager>& t);

    void ShuffleSounds();
    void PlayInitialSound();
    engine::Routine PlayRandomSoundRoutine();

    void start() override;

private:
    float soundVolume() const;
    void playCurrent();
};

}  // namespace Quorvath
