/*
 * Plays voice lines from a shuffled copy of the list, with currentIndex marking the next one.
 * After start has shuffled and spoken the first line, a routine waits, reshuffles when the copy is
 * used up, and speaks again. The stored sound volume is checked once to decide whether to run at
 * all, then read again for each line.
 */
#include "game/street/CharacterSoundManager.hpp"

#include <utility>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(CharacterSoundManager);

void CharacterSoundManager::reflect(engine::TypeBuilder<CharacterSoundManager>& t) {
    t.field("mySounds", &CharacterSoundManager::mySounds)
        .field("minDelay", &CharacterSoundManager::minDelay)
        .field("maxDelay", &CharacterSoundManager::maxDelay)
        .field("audioSource", &CharacterSoundManager::audioSource);
    t.readOnly("currentIndex", &CharacterSoundManager::currentIndex);

    t.method("ShuffleSounds", &CharacterSoundManager::ShuffleSounds)
        .method("PlayInitialSound", &CharacterSoundManager::PlayInitialSound)
        .method("PlayRandomSoundRoutine", &CharacterSoundManager::PlayRandomSoundRoutine);
}

float CharacterSoundManager::soundVolume() const { return runtime().store().getFloat(kSoundVolumeKey, 1); }

void CharacterSoundManager::start() {
    // 1. Sound off at start keeps this character quiet for good.
    if (soundVolume() == 0) {
        engine::log().info("{}", kMutedLogLine);
        return;
    }
    if (!audioSource) audioSource = object().getComponent<engine::AudioSource>();
    ShuffleSounds();
    PlayInitialSound();
    startRoutine(PlayRandomSoundRoutine());
}

// Forward Fisher-Yates: each line once per pass.
void CharacterSoundManager::ShuffleSounds() {
    // A fresh copy is shuffled, so the configured list keeps its order.
    shuffledSounds = mySounds;
    const int count = static_cast<int>(shuffledSounds.size());
    // Position i swaps with one drawn from i onward, possibly itself, so the positions before it
    // are settled. Nothing compares passes: the last line of one may open the next.
    for (int i = 0; i < count; ++i) std::swap(shuffledSounds[i], shuffledSounds[runtime().random().range(i, count)]);
    currentIndex = 0;
}

// Needs currentIndex to be inside shuffledSounds; both callers see to that first.
void CharacterSoundManager::playCurrent() {
    std::shared_ptr<engine::AudioClip> clip = shuffledSounds[currentIndex];
    currentIndex += 1;
    engine::AudioSource& source = engine::require(audioSource.get(), "audio source of the voice lines");
    // Read per line, so a volume changed during play takes effect from the next line on.
    source.volume = soundVolume();
    source.playOneShot(clip);
}

void CharacterSoundManager::PlayInitialSound() {
    if (shuffledSounds.empty()) return;
    playCurrent();
}

engine::Routine CharacterSoundManager::PlayRandomSoundRoutine() {
    while (true) {
        co_await engine::waitSeconds(runtime().random().range(minDelay, maxDelay));
        // The wait comes before this check, so an empty list idles from pause to pause.
        if (shuffledSounds.empty()) continue;
        // With three lines the index reaches 3 after the third, and the reshuffle sets it back to
        // 0.
        if (currentIndex >= static_cast<int>(shuffledSounds.size())) ShuffleSounds();
        playCurrent();
    }
}

}  // namespace Quorvath
