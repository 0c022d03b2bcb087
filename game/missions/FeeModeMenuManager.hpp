#pragma once
// The main menu's popup for free mode: the best free-mode distance and one picture per race
// scene. "Level 2" and "Level 3" stay locked until enough mission levels are opened; an open
// scene switches the menu music to its theme and starts free mode there, a locked one shows
// the count it needs.
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/localization/LocalizedString.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Quorvath {

class FeeModeMenuManager : public engine::Behaviour {
public:
    static constexpr int kLevel2Needed = 11;  // opened levels: level index 10, the first Pink one
    static constexpr int kLevel3Needed = 30;  // opened levels: level index 29, the first Candy one

    engine::LocalizedString localStringBestDistance;    // one argument: metres
    engine::LocalizedString localStringNeededMissions;  // one argument: the opened-level count needed
    engine::Ref<engine::RectTransform> menuPanel;
    engine::Ref<engine::RectTransform> bestScoreText;  // the best-distance label
    std::vector<engine::Ref<engine::RectTransform>>
        levelImages;                             // "Level 1" to "Level 3"; child 0 of 1 and 2: the lock
    engine::Ref<engine::RectTransform> xButton;  // the close button
    float menuAnimationDuration = 0.5f;          // panel and label
    float elementAnimationDelay = 0.1f;          // stagger between pictures
    float imageAnimationDuration = 0.3f;
    float buttonAnimationDuration = 0.3f;
    bool isMenuVisible = false;  // shown or popping in
    // Captured at set-up.
    engine::Vec3 menuOriginalScale{1, 1, 1};
    engine::Vec3 titleOriginalScale{1, 1, 1};
    std::vector<engine::Vec3> scoreImagesOriginalScales;
    engine::Vec3 xButtonOriginalScale{1, 1, 1};
    engine::Ref<engine::SceneObject> missionNeededMessage;  // child 1: its text label

    static void reflect(engine::TypeBuilder<FeeModeMenuManager>& t);

    void start() override;

    void ShowMenu();
    void HideMenu();
    void ToggleMenu();
    void LevelButtonCicked(const std::string& sceneName);
    void PrepareLocks();
    void ResetMenu();
    void ChangeMyMusic(const std::string& sceneName);
    void UpdateBestScoreText(const std::string& text);
    void UpdateNeededMissionsTxt(const std::string& text);

private:
    void setUp();
    void popIn();
    void showNeededMessage(int needed);
    // The opened-level count as the catalogue last counted it.
    static int openedLevels();

    bool prepared_ = false;
    int bestHandler_ = -1;    // UpdateBestScoreText on localStringBestDistance
    int neededHandler_ = -1;  // UpdateNeededMissionsTxt on localStringNeededMissions
};

}  // namespace Quorvath
