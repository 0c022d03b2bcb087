#pragma once
// The engine's audio sources heard through SDL audio: each playing source's clip (looping
// when the source loops) at its pitch and heard volume, every one-shot the event record
// shows, all held while the listener is paused unless a source ignores that. Clips play
// the sound file they name under the assets folder; a clip without one stays silent.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "frontend/SoundMixer.hpp"

namespace engine {
class AudioSource;
class Runtime;
}  // namespace engine

namespace frontend {

class SoundOutput {
public:
    static constexpr int kRate = 44100;

    // nullptr, with one line saying why, when no audio device opens.
    static std::unique_ptr<SoundOutput> open(engine::Runtime& runtime);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // After each frame.
    void update();
    // Voices being mixed now, and how many of them the listener's or their source's pause holds.
    int voices();
    int heldVoices();

    // A sound file as mono floats at kRate; nullptr with one error line when it can't be read
    // (missing, not a regular file, not a sound). Callers keep the answer, so the line comes once.
    static Samples load(const std::filesystem::path& file);

private:
    SoundOutput(engine::Runtime& runtime, unsigned device) : runtime_(runtime), device_(device) {}
    Samples samples(const std::string& file);
    void followSources();
    void startOneShots();
    // One-shots pause and go on with the listener, unless their source ignores its pause.
    void holdOneShots();
    static void fill(void* self, unsigned char* stream, int bytes);

    struct Playing {
        engine::Ref<engine::AudioSource> source;
        std::string file;
        int voice = 0;
    };

    engine::Runtime& runtime_;
    unsigned device_ = 0;
    SoundMixer mixer_;
    std::map<std::string, Samples> cache_;
    std::vector<Playing> playing_;
    struct OneShot {
        int voice = 0;
        bool ignoresPause = false;
    };
    std::vector<OneShot> oneShots_;
    size_t eventsSeen_ = 0;
};

}  // namespace frontend
