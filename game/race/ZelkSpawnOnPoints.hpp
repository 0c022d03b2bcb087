#pragma once
// Drops copies of templates at the spawn point nearest a tagged object (the player's car by
// default; a random spawn point without one), each group on its own timer, and snaps them onto
// the ground. The run start switches it on.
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

class ZelkSpawnOnPoints : public engine::Behaviour {
public:
    // Templates released one after the other, every spawnRate seconds of game time.
    struct SpawnGroup {
        std::vector<engine::Ref<engine::SceneObject>> spawnObjects;  // released in turn, cyclically
        float spawnRate = 5;                                         // seconds of game time between releases
        float spawnRateCount = 0;                                    // countdown to the next release
        int spawnIndex = 0;                                          // the next template
        bool rateRejected = false;                                   // its rate was warned about; it never releases
        bool startSpawnFlag = false;                                 // first release at once, else after spawnRate
        engine::Vec2 spawnObjectDistance{0, 1};                      // (minimum, maximum) distance from the point

        static void reflect(engine::TypeBuilder<SpawnGroup>& t);
    };

    static constexpr const char* kDefaultNearTag = tags::kPlayer;

    // The scene's run controller, source of the ground layer; shared by every such spawner.
    static inline engine::Ref<ZelkGameController> gameController;

    std::string spawnNearTag = kDefaultNearTag;        // tag of the object copies appear near; empty: no lookup
    engine::Ref<engine::SceneObject> spawnNearObject;  // the object found by the tag
    bool isSpawning = false;                           // releases copies only while set
    std::vector<engine::Ref<engine::SceneObject>> spawnPoints;
    std::vector<SpawnGroup> spawnGroups;

    static void reflect(engine::TypeBuilder<ZelkSpawnOnPoints>& t);

    // Releases one copy of spawnArray[spawnIndex] near the chosen spawn point, at a random
    // distance in spawnGap (minimum, maximum), on the ground.
    void Spawn(const std::vector<engine::Ref<engine::SceneObject>>& spawnArray, int spawnIndex, engine::Vec2 spawnGap);
    // The index of the spawn point nearest spawnNearObject; the lowest index among equals.
    int FindNearestSpawnPoint();

    void start() override;
    void frame() override;

private:
    void findNearObject();
    engine::SceneObject* spawnPointAt(int index) const;
};

}  // namespace Quorvath
