#pragma once
// One mission of a level. Only the kinds of mission event are declared so far; the missions
// subsystem fills in the record itself.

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
};

}  // namespace Quorvath
