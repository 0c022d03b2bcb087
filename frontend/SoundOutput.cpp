/*
 * Plays the engine's audio through an SDL device. The game side calls update(), which matches
 * mixer voices to the audio sources, starts newly recorded one-shots and applies the listener's
 * pause. SDL calls fill() from its own thread to pull mixed samples. Both sides use mixer_, so
 * game-side access holds the device lock, which keeps the callback from running meanwhile.
 */
#include "frontend/SoundOutput.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/audio/AudioEvents.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"

namespace frontend {

std::unique_ptr<SoundOutput> SoundOutput::open(engine::Runtime& runtime) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log().info("Sound: no audio ({}); the game plays silent", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SoundOutput> out(new SoundOutput(runtime, 0));
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SoundOutput::fill;
    want.userdata = out.get();
    // Allowing no changes makes SDL convert to the hardware's format itself, so fill() can rely on
    // mono floats at kRate.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        engine::log().info("Sound: no audio device ({}); the game plays silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // One-shots recorded before the device opened count as seen, so they are not all played at the
    // first update().
    if (auto* events = runtime.service<engine::AudioEvents>()) out->eventsSeen_ = events->recorded();
    // SDL opens devices paused. The callback starts only here, once the object it points to is set
    // up.
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SoundOutput::~SoundOutput() {
    // Closing the device ends the callbacks, and it has to come before the members are destroyed
    // because fill() uses mixer_.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::fill(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<SoundOutput*>(self);
    // mix() adds to what the buffer holds, and SDL does not promise to clear it.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    // With one channel a frame is one float: 4096 bytes make 1024 frames.
    out->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

Samples SoundOutput::load(const std::filesystem::path& file) {
    // Read as every other asset is: a FIFO, device or folder in the file's place is refused
    // instead of being opened on the main thread, where a FIFO would wait for ever.
    std::string error;
    const std::optional<std::string> bytes = engine::readRegularFile(file, error);
    if (!bytes) {
        engine::log().error("Sound: {}; the clip stays silent", error);
        return nullptr;
    }
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // SDL reads straight from the memory of bytes, which must therefore live until the WAV is
    // loaded. The 1 passed to SDL_LoadWAV_RW makes it close the reader, on failure too.
    SDL_RWops* in = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!in || !SDL_LoadWAV_RW(in, 1, &format, &data, &length)) {
        engine::log().error("Sound: could not read \"{}\": {}; the clip stays silent", file.string(), SDL_GetError());
        return nullptr;
    }
    // Converting to the device's rate at load time lets the mixer advance exactly one sample per
    // frame at pitch 1.
    SDL_AudioStream* stream = SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS, 1, kRate);
    auto samples = std::make_shared<std::vector<float>>();
    if (stream && SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        // The stream counts in bytes. Its size is asked for after the flush, which releases the
        // tail the converter holds back. If conversion fails the vector stays empty, and the mixer
        // starts no voice for it.
        samples->resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, samples->data(), static_cast<int>(samples->size() * sizeof(float)));
        samples->resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
    }
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(data);
    return samples;
}

Samples SoundOutput::samples(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = cache_.find(file);
    // A failed load is cached as null as well, so a broken file is read and logged once, not at
    // every use.
    if (it == cache_.end()) it = cache_.emplace(file, load(runtime_.assetsDir() / file)).first;
    return it->second;
}

// Rebuilds playing_ from the sources as they are now. A source keeps its voice while its clip file
// is the same and the voice still plays; otherwise it gets a new one.
void SoundOutput::followSources() {
    const auto* listener = runtime_.service<engine::AudioListener>();
    const bool listenerPaused = listener && listener->paused();
    std::vector<Playing> still;
    for (engine::AudioSource* s : runtime_.findObjectsOfType<engine::AudioSource>()) {
        if (!s->enabled() || !s->clip || s->clip->file.empty() || !(s->isPlaying() || s->isPaused())) continue;
        auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) {
            return p.source.get() == s && p.file == s->clip->file && mixer_.playing(p.voice);
        });
        Playing p;
        if (it != playing_.end()) {
            p = *it;
            // Zero marks the entry as taken over. The loop at the end stops whatever is still
            // non-zero: voices whose source stopped, was disabled, vanished or changed its clip.
            it->voice = 0;
        } else {
            // A paused source without a voice gets one only after it resumes.
            if (s->isPaused()) continue;
            p = {s, s->clip->file, mixer_.start(samples(s->clip->file), s->effectiveVolume(), s->pitch, s->loop)};
        }
        // Volume, pitch and pause are passed on at each update, so changes made during playback
        // are heard.
        mixer_.setVolume(p.voice, s->effectiveVolume());
        mixer_.setPitch(p.voice, s->pitch);
        mixer_.setPaused(p.voice, s->isPaused() || (listenerPaused && !s->ignoreListenerPause));
        still.push_back(p);
    }
    for (const Playing& p : playing_)
        if (p.voice) mixer_.stop(p.voice);
    playing_ = std::move(still);
}

// One-shots come from the event record, not from a source's state, so they are not stopped when
// their source goes away.
void SoundOutput::startOneShots() {
    auto* events = runtime_.service<engine::AudioEvents>();
    if (!events) return;
    for (const engine::AudioEvent& e : events->since(eventsSeen_)) {
        if (e.kind != engine::AudioEventKind::OneShot || e.clipFile.empty()) continue;
        // Whether the listener's pause holds it: as its source says, when the source is still there.
        const engine::SceneObject* o = runtime_.findByPath(std::string(e.objectPath));
        const auto* source = o ? o->getComponent<engine::AudioSource>() : nullptr;
        // If the source cannot be found, the flag is false and the listener's pause holds the
        // sound.
        oneShots_.push_back({mixer_.start(samples(std::string(e.clipFile)), e.volume, e.pitch, false),
                             source && source->ignoreListenerPause});
    }
    // Moving the mark forward keeps the same events from being played again at the next update.
    eventsSeen_ = events->recorded();
}

void SoundOutput::holdOneShots() {
    const auto* listener = runtime_.service<engine::AudioListener>();
    const bool paused = listener && listener->paused();
    // Finished voices are dropped first, so the list does not grow with every one-shot ever
    // played.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer_.playing(s.voice); });
    for (const OneShot& s : oneShots_) mixer_.setPaused(s.voice, paused && !s.ignoresPause);
}

int SoundOutput::voices() {
    // The callback removes ended voices from the same vector, so even counting needs the lock.
    SDL_LockAudioDevice(device_);
    const int n = mixer_.voices();
    SDL_UnlockAudioDevice(device_);
    return n;
}

int SoundOutput::heldVoices() {
    SDL_LockAudioDevice(device_);
    const int n = mixer_.pausedVoices();
    SDL_UnlockAudioDevice(device_);
    return n;
}

void SoundOutput::update() {
    // One lock spans all three steps. A one-shot started while the listener is paused is thus held
    // by holdOneShots() before the callback can play any of it, which is also why that step comes
    // last.
    SDL_LockAudioDevice(device_);
    followSources();
    startOneShots();
    holdOneShots();
    SDL_UnlockAudioDevice(device_);
}

}  // namespace frontend
