/*
 * Builds one line of figures from the runtime's clock, its store and reflected component fields,
 * and prints it at most once a call as unscaled time passes each whole second.
 */
#include "app/StatusLine.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "app/scenario/ScenarioStateReads.hpp"
#include "engine/base/Json.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace quorvath_app {

namespace {

std::string number(const engine::Json& v) { return v.is_number() ? fmt::format("{:.1f}", v.get<double>()) : "-"; }

}  // namespace

void StatusLine::printWhenDue() {
    // The slack lets a sum of frame times that lands at 0.9999995 still count as 1.
    if (rt_.time().unscaledTime + 1e-6 < nextPrint_) return;
    std::printf("%s\n", format().c_str());
    std::fflush(stdout);
    // Stepping by 1 from the last due time, not from the current time, keeps a late frame from
    // shifting later prints.
    nextPrint_ += 1;
}

std::string StatusLine::format() const {
    return fmt::format("scene=\"{}\" time={:.2f} coins={} distance={} health={}", rt_.activeSceneName(),
                       rt_.time().time, rt_.store().getInt(kCoinsKey, 0), distance(), health());
}

std::string StatusLine::distance() const {
    // The tracker's field is "totalDistance" in the game's design; "distance" is taken too.
    const std::string tracker = std::string("type:") + kDistanceType;
    for (const char* field : {"totalDistance", "distance"}) {
        engine::Json v = ScenarioStateReads::fieldValue(paths_, tracker, kDistanceType, field);
        if (v.is_number()) return number(v);
    }
    return "-";
}

std::string StatusLine::health() const {
    return number(ScenarioStateReads::fieldValue(paths_, kPlayer, kHealthType, kHealthField));
}

}  // namespace quorvath_app
