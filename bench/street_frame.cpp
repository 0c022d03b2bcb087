// One race frame of "Level 1" with 20 police cars chasing the player, against the same frame
// with the street alive: 40 passers-by, the helicopter and two Humvees firing at the car.
#include <benchmark/benchmark.h>

#include "RaceSetup.hpp"
#include "engine/base/Log.hpp"
#include "game/race/ZelkSpawnAroundObject.hpp"
#include "game/race/ZelkSpawnOnPoints.hpp"
#include "game/street/HelicopterManager.hpp"
#include "game/street/NPCManager.hpp"

namespace {

constexpr int kChasers = 20;
constexpr int kNPCs = 40;
constexpr int kHumvees = 2;

// Fills the street up to kNPCs walkers and talkers, adds the Humvees beside the car and makes
// sure one helicopter is in the air.
void populateStreet(engine::Runtime& rt) {
    auto npcs = rt.resources().loadTemplateFolder("Street/NPCs");
    int have = static_cast<int>(rt.findObjectsOfType<Quorvath::NPCManager>().size());
    for (int i = have; i < kNPCs && !npcs.empty(); ++i)
        rt.instantiate(*npcs[i % npcs.size()], engine::Vec3{(i % 2 ? 9.0f : -9.0f), 0, 5.0f * i},
                       engine::Quat{1, 0, 0, 0});
    if (auto* humvee = rt.resources().loadTemplate("Cars/Police/Humvee"))
        for (int i = 0; i < kHumvees; ++i)
            rt.instantiate(*humvee, engine::Vec3{i ? 4.0f : -4.0f, 0, -6}, engine::Quat{1, 0, 0, 0});
    if (!rt.findWithTag("Helicopter"))
        if (auto* heli = rt.resources().loadTemplate("Cars/Police/Helicopter"))
            rt.instantiate(*heli, engine::Vec3{0, 10, -10}, engine::Quat{1, 0, 0, 0});
}

// Takes the street actors out, for the frame as it was before they existed.
void clearStreet(engine::Runtime& rt) {
    for (auto* npc : rt.findObjectsOfType<Quorvath::NPCManager>()) rt.destroy(npc->object());
    for (auto* heli : rt.findObjectsOfType<Quorvath::HelicopterManager>()) rt.destroy(heli->object());
}

void StreetFrame(benchmark::State& state) {
    engine::Log::global().clearSinks();
    engine::Runtime rt(race_bench::config());
    if (!race_bench::startRace(rt, state, kChasers)) return;
    const bool street = state.range(0) != 0;
    for (int i = 0; i < 120; ++i) rt.frame(1.0f / 60.0f);  // past the start delay
    // Both frames measure the same population: nothing more is released from here on.
    for (auto* s : rt.findObjectsOfType<Quorvath::ZelkSpawnAroundObject>()) s->isSpawning = false;
    for (auto* s : rt.findObjectsOfType<Quorvath::ZelkSpawnOnPoints>()) s->isSpawning = false;
    if (street) populateStreet(rt);
    else clearStreet(rt);
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60.0f);  // the street actors start and close in
    for (auto _ : state) rt.frame(1.0f / 60.0f);
    state.counters["chasers"] = static_cast<double>(rt.findAllWithTag("Enemy").size());
    state.counters["npcs"] = static_cast<double>(rt.findObjectsOfType<Quorvath::NPCManager>().size());
    state.counters["gunners"] =
        static_cast<double>(rt.findAllWithTag("Helicopter").size() + rt.findAllWithTag("Humvee").size());
    engine::Log::global().resetSinks();
}

}  // namespace

// 0: the 20-chaser frame without street actors; 1: with the living street.
// A fixed 10 s of game time each, so both runs play the same frames of the race.
BENCHMARK(StreetFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);
