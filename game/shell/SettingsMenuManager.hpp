#pragma once
// The main menu's settings panel: music and sound switches, a language picker that steps
// through the seven languages, the privacy link and the close button. It applies the stored
// settings when the menu starts; on the very first launch it picks the device's language and
// opens the panel.
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Localization;
class RectTransform;
}  // namespace engine

namespace Quorvath {

class SettingsMenuManager : public engine::Behaviour {
public:
    static constexpr int kLanguageCount =
        7;  // English, Arabic, Chinese (Simplified), French, Portuguese, Russian, Spanish
    static constexpr float kMusicOnVolume = 0.25f;  // the music stays soft, and audible with sound effects off

    int langIndex = 0;  // the language last requested, 0 to 6
    // The panel: child 1 the music button, child 2 the sound button, each an image whose
    // child 0 is the "off" mark.
    engine::Ref<engine::RectTransform> settingMenuTrans;
    bool active = false;  // a language change is in progress

    static void reflect(engine::TypeBuilder<SettingsMenuManager>& t);

    void start() override;

    void MusicButtonClicked();
    void SoundsFXButtonClicked();
    void NextLangButtonClikced();
    void PreviousLangButtonClikced();
    void XButtonClicked();
    void PrivacyPolicyButtonClicked(const std::string& url);

    void PrepareMuiscButton();
    void PrepareSoundsButton();
    // Starts a language change; a request made while one runs joins it (see SetLocale).
    void ChangeLocale(int localeID);
    int GetDeviceDefaultLang();
    engine::Routine SetLocale(int _localeID);

private:
    engine::Localization* localization() const;
    // Colours the switch of panel child `child` and shows its "off" mark exactly when off.
    void showSwitch(int child, bool off, const char* what);
    // Music off: silent; on: soft and deaf to the listener volume.
    void applyMusicSourceRule();

    // The language the running change selects once the tables are read: the last one asked for.
    int requested_ = 0;
};

}  // namespace Quorvath
