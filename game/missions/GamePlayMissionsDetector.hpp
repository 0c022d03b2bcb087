#pragma once
// The in-run mission tracker: binds the chosen level's three missions, shows them on the race
// screen (text with the count, icon, star), counts what the gameplay reports, turns a done
// mission's star gold and ends the run early when all three are done. In free mode it removes
// itself and its panel.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/localization/LocalizedString.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/missions/Mission.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Quorvath {

class ZelkGameController;

class GamePlayMissionsDetector : public engine::Behaviour {
public:
    static constexpr int kRows = 3;
    static constexpr const char* kAllDoneLogLine = "All Missions Done";
    static constexpr float kGameOverDelay = 0.2f;
    static constexpr float kAllDoneTimeScale = 0.1f;
    static constexpr float kTestFreeModeSpeed = 13.0f;

    // Set when the tracker is created; reads missing while no tracker exists.
    static inline engine::Ref<GamePlayMissionsDetector> instance;

    bool missionsGameModeFlag = false;                    // test switch: missions mode, level 0, theme 0
    bool freeGameModeFlag = false;                        // test switch: free mode at speed 13; wins over the other
    engine::Ref<engine::AudioSource> audioSource;         // the one on the tracker's object
    std::shared_ptr<engine::AudioClip> starSound1;        // a mission done during the run
    std::shared_ptr<engine::AudioClip> starSound2;        // each top star of the end-of-run screen
    std::shared_ptr<engine::Sprite> goldStarSprite;       // a done row's star
    std::vector<engine::Ref<engine::Text>> missionTexts;  // row labels; parent: child 1 star, child 2 icon
    std::vector<int> missionCounts{0, 0, 0};              // the run's count per row; counting starts here
    std::vector<Mission> missions;                        // editor copies; the bound level's own records replace them
    int currentLevelIndex = 0;                            // the bound level
    engine::LocalizedString mission1localString;
    engine::LocalizedString mission2localString;
    engine::LocalizedString mission3localString;
    std::vector<engine::LocalizedString> missionsLocalsDB;  // by mission type; one argument, the needed value
    engine::Ref<ZelkGameController> zelkGameController;     // receives messages::kGameOver

    static void reflect(engine::TypeBuilder<GamePlayMissionsDetector>& t);

    void created() override;
    void start() override;
    void frame() override;

    // Adds `val` to every unfinished mission of kind `missionType`.
    virtual void UpdateMissionsCount(Mission::MissionType missionType, int val);
    // Writes each completed mission to the catalogue.
    void SaveCurrentMissionProgress();
    bool GetIfPlayerShouldBeRwarded();
    std::string GetMyMissionText(int valIndex) const;
    std::shared_ptr<engine::Sprite> GetMyMissionIcon(int valIndex) const;
    // starSound1 for index 1, starSound2 otherwise.
    void PlayStarSound(int index);

    // The bound mission of a row: the catalogue's record once bound, else the editor copy.
    Mission* mission(int row);
    const Mission* mission(int row) const;
    bool bound() const { return bound_; }

private:
    void InitializeUI();
    void AssingeMisssionLocalsType();
    void FillMissionIcons();
    void UpdateMissionText(int row);
    void UpdateMission1Text(const std::string& value);
    void UpdateMission2Text(const std::string& value);
    void UpdateMission3Text(const std::string& value);
    void UpdateMissionCountByDistance();
    void CheckMissionDone(int row);

    engine::LocalizedString& rowString(int row);
    engine::Image* rowImage(int row, int child) const;
    engine::Text* rowLabel(int row) const;
    int& count(int row);

    bool bound_ = false;
    bool allDoneSent_ = false;
};

}  // namespace Quorvath
