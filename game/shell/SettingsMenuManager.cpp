/*
 * Keeps the settings in the key-value store and treats it as the source of truth: a switch press
 * writes the new value, then a Prepare method reads it back and updates the button and the audio.
 * Language changes go through `ChangeLocale`, which checks the index and starts the `SetLocale`
 * routine; that waits for the localisation tables, selects the language and stores it. `start`
 * applies all of this once and uses the first-open key to tell a first launch from a later one.
 */
#include "game/shell/SettingsMenuManager.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/common/SharedNames.hpp"
#include "game/util/Links.hpp"

namespace Quorvath {

namespace {
constexpr engine::Color kOnColor{96 / 255.0f, 255 / 255.0f, 0, 1};
constexpr engine::Color kOffColor{241 / 255.0f, 28 / 255.0f, 34 / 255.0f, 1};
constexpr int kMusicChild = 1;
constexpr int kSoundChild = 2;

// The switches' rule: stored 1 only from exactly 0; anything else (1, or a stray 0.5) stores 0.
float switched(float stored) { return stored == 0 ? 1.0f : 0.0f; }

// Accepts 0 to 6, the indices of the seven languages.
bool validLocale(int index) { return index >= 0 && index < SettingsMenuManager::kLanguageCount; }
}  // namespace

ENGINE_REGISTER_COMPONENT(SettingsMenuManager);

void SettingsMenuManager::reflect(engine::TypeBuilder<SettingsMenuManager>& t) {
    t.field("langIndex", &SettingsMenuManager::langIndex)
        .field("settingMenuTrans", &SettingsMenuManager::settingMenuTrans);
    t.readOnly("active", &SettingsMenuManager::active);
    t.method("MusicButtonClicked", &SettingsMenuManager::MusicButtonClicked)
        .method("SoundsFXButtonClicked", &SettingsMenuManager::SoundsFXButtonClicked)
        .method("NextLangButtonClikced", &SettingsMenuManager::NextLangButtonClikced)
        .method("PreviousLangButtonClikced", &SettingsMenuManager::PreviousLangButtonClikced)
        .method("XButtonClicked", &SettingsMenuManager::XButtonClicked)
        .method("PrivacyPolicyButtonClicked", &SettingsMenuManager::PrivacyPolicyButtonClicked)
        .method("ChangeLocale", &SettingsMenuManager::ChangeLocale)
        .method("SetLocale", &SettingsMenuManager::SetLocale);
}

engine::Localization* SettingsMenuManager::localization() const { return runtime().service<engine::Localization>(); }

void SettingsMenuManager::start() {
    // 1. Both switches start on.
    auto& store = runtime().store();
    // The reads elsewhere default to 0, which counts as off, so a missing key must be filled in
    // before the switches are prepared.
    if (!store.has(store_keys::kMusicVolume)) store.setFloat(store_keys::kMusicVolume, 1);
    if (!store.has(store_keys::kSoundVolume)) store.setFloat(store_keys::kSoundVolume, 1);
    // 2. The switches show the stored settings.
    PrepareMuiscButton();
    PrepareSoundsButton();
    // 3. A later launch: the stored language. A value no language has (an old or edited
    // store) would index past the list, so it falls back to English.
    if (store.has(store_keys::kFirstOpen)) {
        // Range-checked here although `ChangeLocale` checks too: that method would only refuse the
        // value, leaving `langIndex` out of range and no language applied.
        langIndex = store.getInt(store_keys::kLocaleKey, 0);
        if (!validLocale(langIndex)) {
            engine::log().warning("Stored \"{}\" {} names no language (0 to {}); English is used",
                                  store_keys::kLocaleKey, langIndex, kLanguageCount - 1);
            langIndex = 0;
        }
        ChangeLocale(langIndex);
        return;
    }
    // 4. The first launch: the device's language, with the panel open.
    langIndex = GetDeviceDefaultLang();
    ChangeLocale(langIndex);
    // The first-open key is written by the close button alone, so the panel opens again on each
    // launch until it has been closed that way once.
    if (settingMenuTrans) settingMenuTrans->object().setActive(true);
    else engine::log().error("\"{}\": the settings panel is not assigned", object().path());
}

// Without a device service the name "Unknown" goes to the localisation service, which picks the
// index for it; without that service the result is 0, English.
int SettingsMenuManager::GetDeviceDefaultLang() {
    auto* device = runtime().service<engine::Device>();
    const std::string language = device ? device->systemLanguage() : std::string("Unknown");
    engine::log().info("Device Language: {}", language);
    engine::Localization* loc = localization();
    return loc ? loc->localeForSystemLanguage(language) : 0;
}

// An index out of range changes nothing, neither the pending request nor the store.
void SettingsMenuManager::ChangeLocale(int localeID) {
    if (!validLocale(localeID)) {
        engine::log().warning("Language {} does not exist (0 to {}); the language stays", localeID, kLanguageCount - 1);
        return;
    }
    // A request while a change waits for the tables replaces its target instead of being
    // lost: the language shown always ends up as the one last asked for (`langIndex`).
    requested_ = localeID;
    // The running routine reads `requested_` after its wait, so one routine is enough and a second
    // would only compete with it.
    if (active) return;
    startRoutine(SetLocale(localeID));
}

// Runs as a coroutine because the tables may not be loaded yet. It records its own argument in
// `requested_`, since it is also registered by name and can be started without `ChangeLocale`.
engine::Routine SettingsMenuManager::SetLocale(int _localeID) {
    active = true;
    requested_ = _localeID;
    engine::Localization* loc = localization();
    if (loc) co_await engine::waitUntil([loc] { return loc->initialized(); });
    else co_await engine::nextFrame();
    // Read after the wait, not taken from the argument: if 2 was asked for and 5 followed during
    // the wait, 5 is selected and 2 never appears.
    const int localeID = requested_;
    if (!loc) engine::log().error("No localisation service: language {} is not shown", localeID);
    else if (loc->setSelectedLocale(localeID)) runtime().store().setInt(store_keys::kLocaleKey, localeID);
    // Cleared on every path, with or without the service; left set, it would make `ChangeLocale`
    // record requests without ever starting a routine.
    active = false;
}

void SettingsMenuManager::NextLangButtonClikced() {
    // Wraps around at the end: 5 goes to 6, and 6 goes to 0.
    langIndex = langIndex >= kLanguageCount - 1 ? 0 : langIndex + 1;
    ChangeLocale(langIndex);
}

void SettingsMenuManager::PreviousLangButtonClikced() {
    // Wraps the other way: 0 goes to 6, the last language.
    langIndex = langIndex - 1 < 0 ? kLanguageCount - 1 : langIndex - 1;
    ChangeLocale(langIndex);
}

void SettingsMenuManager::MusicButtonClicked() {
    auto& store = runtime().store();
    // A missing key reads as 0 and so turns the music on. A stray 0.5 shows as off, becomes 0 on
    // the first press and 1 on the second.
    store.setFloat(store_keys::kMusicVolume, switched(store.getFloat(store_keys::kMusicVolume, 0)));
    PrepareMuiscButton();
}

void SettingsMenuManager::SoundsFXButtonClicked() {
    auto& store = runtime().store();
    store.setFloat(store_keys::kSoundVolume, switched(store.getFloat(store_keys::kSoundVolume, 0)));
    PrepareSoundsButton();
}

void SettingsMenuManager::PrepareMuiscButton() {
    // Only exactly 1 counts as on, the same test that `applyMusicSourceRule` makes, so the button
    // and the music agree.
    const bool off = runtime().store().getFloat(store_keys::kMusicVolume, 0) != 1;
    showSwitch(kMusicChild, off, "music");
    applyMusicSourceRule();
}

void SettingsMenuManager::PrepareSoundsButton() {
    const float sound = runtime().store().getFloat(store_keys::kSoundVolume, 0);
    showSwitch(kSoundChild, sound != 1, "sound");
    // The listener takes the stored number itself as the volume for everything heard through it;
    // the music source is exempted by the rule applied next.
    if (auto* listener = runtime().service<engine::AudioListener>()) listener->setVolume(sound);
    applyMusicSourceRule();
}

void SettingsMenuManager::showSwitch(int child, bool off, const char* what) {
    // A missing panel, button or image ends in the same error, and the stored setting and the
    // audio are still handled by the caller.
    engine::SceneObject* button = settingMenuTrans ? settingMenuTrans->object().child(child) : nullptr;
    auto* image = button ? button->getComponent<engine::Image>() : nullptr;
    if (!image) {
        engine::log().error("\"{}\": the settings panel has no {} switch image at child {}", object().path(), what,
                            child);
        return;
    }
    image->color = off ? kOffColor : kOnColor;
    // The mark is optional; a button without children just changes colour.
    if (engine::SceneObject* mark = button->child(0)) mark->setActive(off);
}

void SettingsMenuManager::applyMusicSourceRule() {
    // The filter skips tagged objects that have no audio source, so the component lookup below
    // cannot come back null.
    engine::SceneObject* music = runtime().findWithTag(
        tags::kMusic, [](engine::SceneObject& o) { return o.getComponent<engine::AudioSource>() != nullptr; });
    if (!music) {
        engine::log().error("\"{}\": no object tagged \"{}\" with an audio source", object().path(), tags::kMusic);
        return;
    }
    auto* source = music->getComponent<engine::AudioSource>();
    if (runtime().store().getFloat(store_keys::kMusicVolume, 0) != 1) {
        // Muted through its volume and not stopped, so the clip stays set and switching on only
        // has to raise the volume.
        source->volume = 0;
        return;
    }
    source->volume = kMusicOnVolume;
    // Sound effects are silenced through the listener volume, so without this flag turning them
    // off would mute the music as well.
    source->ignoreListenerVolume = true;
}

// Records that the first launch is over; from then on `start` uses the stored language and leaves
// the panel as the scene has it.
void SettingsMenuManager::XButtonClicked() { runtime().store().setInt(store_keys::kFirstOpen, 1); }

void SettingsMenuManager::PrivacyPolicyButtonClicked(const std::string& url) {
    links::openLink(runtime(), url, "privacy policy");
}

}  // namespace Quorvath
