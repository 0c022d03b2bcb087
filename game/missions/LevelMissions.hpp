#pragma once
// One mission level: its name, its coin reward, whether it is opened, and its three missions.
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/missions/Mission.hpp"

namespace Quorvath {

struct LevelMissions {
    enum class RewardType { Coins = 0, Cars = 1, Character = 2 };

    std::string levelName;  // generated levels: their index; the placeholder: "Soon"
    std::string rewardTitle;
    bool opened = false;     // may be played; level 0 always is
    bool completed = false;  // nothing reads it
    RewardType rewardType = RewardType::Coins;
    int rewardValue = 0;            // coins added at the end of a run that completed a mission
    std::vector<Mission> missions;  // three; none for the placeholder

    static void reflect(engine::TypeBuilder<LevelMissions>& t);
};

}  // namespace Quorvath
