#pragma once
// The main menu's popup for one level of missions mode: a localised title with the level
// number, the background of the menu's theme, the level's stars, its three missions (icon and
// localised text) and coin reward, and Go for an opened level or a lock for a closed one. Go
// starts missions mode in the race scene of the menu's theme.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/localization/LocalizedString.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Sprite;
}  // namespace engine

namespace Quorvath {

struct Mission;

class MissionsUIManager : public engine::Behaviour {
public:
    static constexpr int kShownStars = 3;
    static constexpr int kShownMissions = 3;
    static constexpr const char* kMissionStartEvent = "mission_start";
    static constexpr const char* kMissionNumberParam = "mission_number";

    // The popup of the menu scene; set before its first frame.
    static inline engine::Ref<MissionsUIManager> instance;

    engine::Ref<engine::RectTransform> menuPanel;                  // child 0 the background, its child 0 the title
    std::vector<engine::Ref<engine::RectTransform>> stars;         // the first three show the level's stars
    std::vector<engine::Ref<engine::RectTransform>> missionItems;  // rows: child 0 icon, child 1 text
    engine::Ref<engine::RectTransform> rewardButton;               // child 1 the coin text
    engine::Ref<engine::SceneObject> goButton;                     // shown for an opened level
    engine::Ref<engine::SceneObject> lockButton;                   // shown for a closed level
    std::shared_ptr<engine::Sprite> opendStar;
    std::shared_ptr<engine::Sprite> lockedStar;
    std::vector<std::shared_ptr<engine::Sprite>> levelBgSprites;  // by Gen.theme
    float menuAnimationDuration = 0.5f;
    float elementAnimationDelay = 0.1f;  // stagger between stars, rows and the reward
    float starAnimationDuration = 0.3f;
    float missionAnimationDuration = 0.3f;
    float rewardAnimationDuration = 0.3f;
    bool isMenuVisible = false;  // shown or popping in
    // Captured at set-up.
    engine::Vec3 menuOriginalScale{1, 1, 1};
    std::vector<engine::Vec3> starsOriginalScales;
    std::vector<engine::Vec3> missionItemsOriginalScales;
    engine::Vec3 rewardButtonOriginalScale{1, 1, 1};
    engine::Ref<engine::SceneObject> mouseColliderBlocker;  // keeps taps off the billboards behind
    engine::LocalizedString localStringLevel;               // one argument: the level number
    engine::LocalizedString mission1localString, mission2localString, mission3localString;  // made at each fill
    engine::LocalizedString coinRwardLocalString;                                           // one argument: the coins
    std::vector<engine::LocalizedString> missionsLocalsDB;  // by mission type; one argument: the needed value

    static void reflect(engine::TypeBuilder<MissionsUIManager>& t);

    void created() override;
    void start() override;

    void ShowMenu();
    void HideMenu();
    void ToggleMenu();
    void GoButtonClicked();
    void ResetMenu();
    // False, with nothing changed, when the level has fewer than three missions to show.
    bool FillMyData();
    void AssingeMisssionLocalsType(engine::LocalizedString& missionLocalString, int missionIndex);
    void FillMissionIcons(engine::Image& img, const Mission& mission);

    void UpdateLevelText(const std::string& text);
    void UpdateMission1Text(const std::string& text);
    void UpdateMission2Text(const std::string& text);
    void UpdateMission3Text(const std::string& text);
    void UpdateCoinRewardText(const std::string& text);

    // The level the popup shows; -1 before the first fill.
    int shownLevel() const { return shownLevel_; }

private:
    void setUp();
    void popIn();
    void setRowText(int row, const std::string& text);

    bool prepared_ = false;
    int shownLevel_ = -1;
    int levelHandler_ = -1;   // UpdateLevelText on localStringLevel
    int rewardHandler_ = -1;  // UpdateCoinRewardText on coinRwardLocalString
};

}  // namespace Quorvath
