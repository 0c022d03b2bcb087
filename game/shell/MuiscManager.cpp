/*
 * Plays one clip at a time through the audio source on its own object. Creation claims the static
 * `instance` and marks the object persistent, and the first start then ends in `ChangeMyMusic`,
 * which later theme changes also go through. Clip index and theme number are the same value.
 */
#include "game/shell/MuiscManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/menu/ObjectsThemeChanger.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MuiscManager);

void MuiscManager::reflect(engine::TypeBuilder<MuiscManager>& t) {
    t.field("clips", &MuiscManager::clips);
    t.method("ChangeMyMusic", &MuiscManager::ChangeMyMusic);
}

void MuiscManager::created() {
    // A later copy (the menu loaded again) leaves the first player playing.
    if (instance && instance.get() != this) {
        runtime().destroy(object());
        return;
    }
    instance = this;
    // Left empty when the object carries no audio source; `playClip` then warns and plays nothing.
    audioSource = object().getComponent<engine::AudioSource>();
    runtime().markPersistent(object());
}

void MuiscManager::start() {
    // Every clip is set and played once, so the last one, the Desert music, ends up playing.
    playClip(1);
    playClip(2);
    playClip(0);
    // An index outside `clips` returns early in `playClip`, so with three clips a theme of 3
    // leaves clip 0 playing, yet the liveries are still asked for theme 3.
    ChangeMyMusic(Gen::theme);
}

void MuiscManager::playClip(int clipIndex) {
    if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= clips.size()) {
        engine::log().warning("No music clip {} ({} set)", clipIndex, clips.size());
        return;
    }
    if (!audioSource) {
        engine::log().warning("Music player {} has no audio source", object().path());
        return;
    }
    audioSource->clip = clips[static_cast<size_t>(clipIndex)];
    audioSource->play();
}

void MuiscManager::ChangeMyMusic(int clipIndex) {
    playClip(clipIndex);
    if (ObjectsThemeChanger* liveries = ObjectsThemeChanger::instance.get()) liveries->ChangeTheme(clipIndex);
    else engine::log().warning("No livery switcher: the police keep their liveries");
}

}  // namespace Quorvath
