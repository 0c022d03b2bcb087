/*
 * Swaps the log's sinks for one that writes each line as a JSON object.
 */
#include "app/LogJsonSink.hpp"
#include "engine/base/Json.hpp"

namespace quorvath_app {

LogJsonSink::LogJsonSink(OutputLines& out, engine::Log& log) : log_(log) {
    log_.clearSinks();
    // The sink keeps a reference to out, so out must outlive this object.
    log_.addSink([&out](const engine::LogLine& line) { out.write(engine::Json{{"log", toJson(line)}}); });
}

LogJsonSink::~LogJsonSink() { log_.resetSinks(); }

engine::Json LogJsonSink::toJson(const engine::LogLine& line) {
    return {{"level", engine::logLevelName(line.level)}, {"text", line.text}};
}

}  // namespace quorvath_app
