#pragma once
// The in-run mission tracker. Only what the race calls is declared so far; the missions
// subsystem fills in the tracking itself.
#include "engine/object/Component.hpp"
#include "engine/base/Ref.hpp"
#include "game/missions/Mission.hpp"

namespace Quorvath {

class GamePlayMissionsDetector : public engine::Component {
public:
    // Set when the tracker's object starts; reads missing while no tracker exists.
    static inline engine::Ref<GamePlayMissionsDetector> instance;

    // Adds `value` to the missions of kind `type` of the current level.
    virtual void UpdateMissionsCount(Mission::MissionType type, int value) {
        (void)type;
        (void)value;
    }
};

}  // namespace Quorvath
