// The scenario file reader.
#include "FuzzTarget.hpp"

#include "app/ScenarioFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    quorvath_app::ScenarioError error;
    quorvath_app::ScenarioFile::parse(fuzz::text(data, size), "fuzz.json", error);
    return 0;
}
