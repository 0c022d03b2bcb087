#pragma once
// The catalogue of mission levels and the keeper of the player's mission progress. Lives for
// the whole process: the first copy keeps its object across scene loads, appends the generated
// levels to the authored ones and loads the saved progress; a later copy destroys itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/missions/LevelMissions.hpp"
#include "game/missions/Mission.hpp"
#include "game/missions/SubtractiveRandom.hpp"

namespace engine {
class Sprite;
}

namespace Quorvath {

class MissionsDB : public engine::Behaviour {
public:
    static constexpr int kLastLevelIndex = 120;  // the placeholder "Soon"
    static constexpr int kSeed = 42;
    static constexpr int kIconCount = 12;
    static constexpr const char* kMissionKey = "Mission_{0}_{1}";
    static constexpr const char* kLevelOpenedKey = "Level_{0}_Opened";
    static constexpr const char* kPlaceholderName = "Soon";

    static inline engine::Ref<MissionsDB> instance;  // the living catalogue

    std::vector<LevelMissions> levelMissions;                    // authored levels first, then generated
    std::optional<SubtractiveRandom> random;                     // used only by the generation
    int playerCurrentBillboardMission = 0;                       // opened levels, as last counted
    std::vector<std::shared_ptr<engine::Sprite>> missionsIcons;  // by the icon table

    static void reflect(engine::TypeBuilder<MissionsDB>& t);

    void created() override;

    static std::string missionKey(int levelIndex, int missionIndex);
    static std::string levelOpenedKey(int levelIndex);
    // Coins of a generated level by its index.
    static int rewardForLevel(int levelIndex);

    bool isValidLevel(int levelIndex) const;
    // The level at `levelIndex`, or nullptr outside the catalogue.
    LevelMissions* level(int levelIndex);

    void GenerateMissions();
    void LoadAllMissionProgress();
    void LoadMissionProgress(int levelIndex);
    // Records one mission (a true flag is never cleared) and opens the next level.
    void SaveMissionProgress(int levelIndex, int missionIndex, bool isCompleted);
    int GetCompletedMissionsCount(int levelIndex);
    int GetTotolStars() const;
    // The mission's icon in the current theme; none for a theme outside 0 to 2 on the types
    // whose icon changes with the theme.
    std::shared_ptr<engine::Sprite> GetNeededMissionIcon(const Mission& missionVal) const;

    void OpenAllLevels(int count);
    void ResetAllLevelProgress();

private:
    bool storedFlag(const std::string& key) const;
};

}  // namespace Quorvath
