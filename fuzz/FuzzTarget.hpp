#pragma once
// Every fuzz target defines this one entry point: libFuzzer calls it with each
// input it tries, and the replay driver with each file of the target's corpus.
// It returns 0; a crash, a sanitizer report or a hang is the finding.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Error lines are the expected outcome of most inputs; writing them out would
// only slow the run down.
void silenceLog();

}  // namespace fuzz
