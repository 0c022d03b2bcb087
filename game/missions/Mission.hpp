#pragma once
// One mission of a level: what to do, how much of it, and whether it is done.
#include <string>

#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

struct Mission {
    // The gameplay reports events of these kinds to the in-run tracker.
    enum class MissionType {
        Distance = 0,
        DestroyPolice = 1,
        RunOverPeople = 2,
        RunOverAnimals = 3,
        DestroyTrees = 4,
        DestroyStreetLight = 5,
    };
    static constexpr int kMissionTypeCount = 6;

    std::string title;         // English description; screens show localised texts
    bool isCompleted = false;  // in memory; loaded from the store
    MissionType missionType = MissionType::Distance;
    int neededValue = 0;  // metres for Distance, a count for the others

    static void reflect(engine::TypeBuilder<Mission>& t);

    void CompleteMission() { isCompleted = true; }
};

}  // namespace Quorvath
