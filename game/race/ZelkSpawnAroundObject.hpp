#pragma once
// Drops copies of templates on a ring around a centre object (by default the player's car),
// each group on its own timer, and snaps them onto the ground. The run start switches it on.
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/common/SharedNames.hpp"

namespace Quorvath {

class ZelkGameController;

class ZelkSpawnAroundObject : public engine::Behaviour {
public:
    // Templates released one after the other, every spawnRate seconds of game time.
    struct SpawnGroup {
        std::vector<engine::Ref<engine::SceneObject>> spawnObjects;  // released in turn, cyclically
        float spawnRate = 5;                                         // seconds of game time between releases
        float spawnRateCount = 0;                                    // countdown to the next release
        int spawnIndex = 0;                                          // the next template
        bool rateRejected = false;                                   // its rate was warned about; it never releases
        engine::Vec2 spawnObjectDistance{10, 20};                    // (minimum, maximum) distance from the centre

        static void reflect(engine::TypeBuilder<SpawnGroup>& t);
    };

    static constexpr const char* kDefaultCentreTag = tags::kPlayer;

    // The scene's run controller, source of the ground layer; shared by every such spawner.
    static inline engine::Ref<ZelkGameController> gameController;

    std::string spawnAroundTag = kDefaultCentreTag;      // tag of the centre object; empty: no lookup
    engine::Ref<engine::SceneObject> spawnAroundObject;  // the centre, found by the tag
    bool isSpawning = false;                             // releases copies only while set
    std::vector<SpawnGroup> spawnGroups;

    static void reflect(engine::TypeBuilder<ZelkSpawnAroundObject>& t);

    // Releases one copy of spawnArray[spawnIndex] at a random point of the ring spawnGap
    // (minimum, maximum) around the centre, facing the centre, on the ground.
    void Spawn(const std::vector<engine::Ref<engine::SceneObject>>& spawnArray, int spawnIndex, engine::Vec2 spawnGap);

    void start() override;
    void frame() override;

private:
    void findCentre();
};

}  // namespace Quorvath
