// Creating the mission catalogue: the seven authored levels of the race template, the generated
// levels 7 to 120 from the fixed seed, and the stored progress of all 121 levels.
#include <benchmark/benchmark.h>

#include "engine/EngineServices.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/missions/MissionsDB.hpp"

namespace {

void CatalogueCreation(benchmark::State& state) {
    engine::RuntimeConfig config;
    config.assetsDir = QUORVATH_ASSETS_DIR;
    engine::Runtime rt(std::move(config));
    engine::installEngineServices(rt);
    engine::SceneObject* race = rt.resources().loadTemplate("Race/Game Controller");
    engine::SceneObject* authoredObject = race ? race->find("Missions DB") : nullptr;
    auto* authored = authoredObject ? authoredObject->getComponent<Quorvath::MissionsDB>() : nullptr;
    if (!authored) {
        state.SkipWithError("the race template has no catalogue");
        return;
    }
    // A player half-way through: every other level opened with one mission done.
    for (int i = 1; i < 121; i += 2) {
        rt.store().setInt(Quorvath::MissionsDB::levelOpenedKey(i), 1);
        rt.store().setInt(Quorvath::MissionsDB::missionKey(i, 0), 1);
    }
    auto& db = rt.createObject("Catalogue").addComponent<Quorvath::MissionsDB>();
    for (auto _ : state) {
        db.levelMissions = authored->levelMissions;
        db.random.reset();
        db.GenerateMissions();
        db.LoadAllMissionProgress();
        benchmark::DoNotOptimize(db.playerCurrentBillboardMission);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(db.levelMissions.size()));
}

}  // namespace

BENCHMARK(CatalogueCreation)->Unit(benchmark::kMicrosecond);
