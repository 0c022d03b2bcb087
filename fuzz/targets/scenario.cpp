// The scenario file reader, then the check every step passes before a scenario runs.
#include "FuzzTarget.hpp"

#include "app/scenario/ScenarioCatalogue.hpp"
#include "app/scenario/ScenarioFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    quorvath_app::ScenarioError error;
    auto scenario = quorvath_app::ScenarioFile::parse(fuzz::text(data, size), "fuzz.json", error);
    if (!scenario) return 0;
    for (const auto& step : scenario->steps) quorvath_app::ScenarioCatalogue::checkStep(step);
    return 0;
}
