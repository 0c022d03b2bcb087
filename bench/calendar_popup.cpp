// Opening the daily-reward calendar's popup with a long table of days: one day button per
// day, laid out in the popup's grid. The time per day should stay flat as the table grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/EngineServices.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/services/CalendarPopup.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/calendar/SimulatedRewardCalendar.hpp"

namespace {

void CalendarPopupOpening(benchmark::State& state) {
    engine::RuntimeConfig config;
    config.assetsDir = QUORVATH_ASSETS_DIR;
    engine::Runtime rt(std::move(config));
    engine::installEngineServices(rt);
    platform::installPlatformServices(rt);
    auto* calendar = dynamic_cast<platform::SimulatedRewardCalendar*>(rt.service<platform::RewardCalendar>());
    if (!calendar) {
        state.SkipWithError("no simulated calendar");
        return;
    }
    const auto days = static_cast<size_t>(state.range(0));
    calendar->setDays(std::vector<platform::CalendarDay>(days, platform::CalendarDay{"", 100, ""}));
    for (auto _ : state) {
        if (!calendar->showPopup()) {
            state.SkipWithError("the popup did not show");
            return;
        }
        state.PauseTiming();
        for (auto* popup : rt.findObjectsOfType<Quorvath::CalendarPopup>()) popup->Close();
        rt.frame(1.0f / 60.0f);
        rt.frame(2.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days));
}

}  // namespace

BENCHMARK(CalendarPopupOpening)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond);
