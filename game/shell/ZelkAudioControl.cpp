/*
 * Keeps the music and sound levels in step with the store, the audio engine and the button's look.
 * At creation the stored levels are read and applied; a toggle then flips its level, redraws the
 * button, applies the level and saves it. The levels are static, so the toggles work on one shared
 * pair, but a press redraws just the object it was made on.
 */
#include "game/shell/ZelkAudioControl.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/SharedNames.hpp"

namespace Quorvath {

namespace {
constexpr const char* kMusicWord = "MUSIC";
constexpr const char* kSoundWord = "SOUND";
constexpr float kDimmedAlpha = 0.5f;

// The toggles' rule: only exactly 1 counts as on; anything else switches on.
float toggled(float level) { return level == 1 ? 0.0f : 1.0f; }
}  // namespace

ENGINE_REGISTER_COMPONENT(ZelkAudioControl);

void ZelkAudioControl::reflect(engine::TypeBuilder<ZelkAudioControl>& t) {
    t.method("ToggleMusic", &ZelkAudioControl::ToggleMusic).method("ToggleSound", &ZelkAudioControl::ToggleSound);
}

// Looks the source up afresh on each call, so no pointer is kept across scene changes. The result
// is null, after a warning, when the object or its source is missing; callers then skip their
// change.
engine::AudioSource* ZelkAudioControl::musicSource() const {
    engine::SceneObject* music = runtime().findWithTag(tags::kMusic);
    auto* source = music ? music->getComponent<engine::AudioSource>() : nullptr;
    if (!source)
        engine::log().warning("\"{}\": no object tagged \"{}\" with an audio source", object().path(), tags::kMusic);
    return source;
}

void ZelkAudioControl::applyMusic() const {
    if (auto* source = musicSource()) source->volume = currentMusicVolume;
}

void ZelkAudioControl::applySound() const {
    if (auto* listener = runtime().service<engine::AudioListener>()) listener->setVolume(currentSoundVolume);
}

void ZelkAudioControl::created() {
    // Without this the sound toggle would turn the music down too, since it works through the
    // listener's volume.
    if (auto* source = musicSource()) source->ignoreListenerVolume = true;
    auto& store = runtime().store();
    // The present level is the fallback, so with nothing stored the process keeps the level it
    // already uses, 1 at first.
    currentMusicVolume = store.getFloat(store_keys::kMusicVolume, currentMusicVolume);
    applyMusic();
    currentSoundVolume = store.getFloat(store_keys::kSoundVolume, currentSoundVolume);
    applySound();

    engine::SceneObject* label = object().childNamed("Text");
    auto* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (!text) return;
    // The label's own wording tells which toggle this is; a text with neither word is left alone.
    if (text->text.find(kMusicWord) != std::string::npos)
        text->text = std::string(kMusicWord) + (currentMusicVolume > 0 ? ":ON" : ":OFF");
    else if (text->text.find(kSoundWord) != std::string::npos)
        text->text = std::string(kSoundWord) + (currentSoundVolume > 0 ? ":ON" : ":OFF");
}

void ZelkAudioControl::ToggleMusic() {
    currentMusicVolume = toggled(currentMusicVolume);
    showLevel(kMusicWord, currentMusicVolume == 1);
    applyMusic();
    runtime().store().setFloat(store_keys::kMusicVolume, currentMusicVolume);
}

void ZelkAudioControl::ToggleSound() {
    currentSoundVolume = toggled(currentSoundVolume);
    showLevel(kSoundWord, currentSoundVolume == 1);
    applySound();
    runtime().store().setFloat(store_keys::kSoundVolume, currentSoundVolume);
}

void ZelkAudioControl::showLevel(const std::string& word, bool on) {
    if (auto* image = object().getComponent<engine::Image>()) {
        // The colour is taken from the material and only its alpha is replaced, so switching on
        // brings back full alpha whatever the last dimming left on the image.
        engine::Color c = image->material()->color();
        c.a = on ? 1.0f : kDimmedAlpha;
        image->color = c;
    } else {
        engine::log().warning("\"{}\": the toggle has no image to dim", object().path());
    }
    setLabel(word + (on ? ":ON" : ":OFF"));
}

void ZelkAudioControl::setLabel(const std::string& value) {
    engine::SceneObject* label = object().childNamed("Text");
    if (auto* text = label ? label->getComponent<engine::Text>() : nullptr) text->text = value;
}

}  // namespace Quorvath
