#pragma once
// Writes one compact JSON object per line (reads, log lines, errors) and flushes each,
// so a reader of the pipe sees every line as soon as it is written.
#include <cstdio>
#include <functional>
#include <string>

#include "engine/base/JsonFwd.hpp"

namespace quorvath_app {

class OutputLines {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Lines go to `out` (stdout by default).
    explicit OutputLines(std::FILE* out = stdout);
    // Lines go to `sink` without the newline (tests).
    explicit OutputLines(Sink sink);

    void write(const engine::Json& object);

    // Floats that came from 32-bit fields print in their shortest form (0.1, not
    // 0.10000000149011612); every other number stays as it is.
    static engine::Json tidy(const engine::Json& value);
    static std::string toLine(const engine::Json& object);

private:
    Sink sink_;
};

}  // namespace quorvath_app
