#pragma once
// While it lives, every log line goes to the output as {"log": {"level": ..., "text": ...}}
// instead of stderr; the default sinks come back when it ends.
#include "app/OutputLines.hpp"
#include "engine/base/Log.hpp"

namespace quorvath_app {

class LogJsonSink {
public:
    LogJsonSink(OutputLines& out, engine::Log& log = engine::Log::global());
    ~LogJsonSink();
    LogJsonSink(const LogJsonSink&) = delete;
    LogJsonSink& operator=(const LogJsonSink&) = delete;

    static engine::Json toJson(const engine::LogLine& line);

private:
    engine::Log& log_;
};

}  // namespace quorvath_app
