/*
 * Turns JSON values into single lines of text and hands them to a sink, either a stream or a
 * caller's function. write() does not call tidy(), so callers holding 32-bit floats pass their
 * values through it first.
 */
#include "app/OutputLines.hpp"
#include "engine/base/Json.hpp"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace quorvath_app {

OutputLines::OutputLines(std::FILE* out)
    : sink_([out](const std::string& line) {
          std::fwrite(line.data(), 1, line.size(), out);
          std::fputc('\n', out);
          std::fflush(out);
      }) {}

OutputLines::OutputLines(Sink sink) : sink_(std::move(sink)) {}

void OutputLines::write(const engine::Json& object) { sink_(toLine(object)); }

engine::Json OutputLines::tidy(const engine::Json& value) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d)) return nullptr;  // JSON has no NaN or infinity
        if (d == 0) return 0.0;                 // no "-0.0" from an Euler angle
        const float f = static_cast<float>(d);
        // A double that survives the trip through float is taken for a 32-bit value:
        // 0.10000000149011612 equals its float, formats as "0.1" and is read back as 0.1. The
        // double 0.1 differs from its float, so it is returned unchanged below.
        if (static_cast<double>(f) == d) return std::stod(fmt::format("{}", f));
        return value;
    }
    if (value.is_array()) {
        engine::Json out = engine::Json::array();
        for (auto& e : value) out.push_back(tidy(e));
        return out;
    }
    if (value.is_object()) {
        engine::Json out = engine::Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = tidy(it.value());
        return out;
    }
    return value;
}

std::string OutputLines::toLine(const engine::Json& object) {
    // Text from the game may hold broken UTF-8; it is replaced rather than thrown on.
    return object.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace quorvath_app
