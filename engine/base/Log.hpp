#pragma once
// Leveled log with pluggable sinks. Lines are formatted with fmt ("{0}" arguments).
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// A sink receives every line at or above the log's level.
using LogSink = std::function<void(const LogLine&)>;

class Log {
public:
    Log();

    // The process's log: the engine's own runtime writes here.
    static Log& global();

    void write(LogLevel level, std::string text);

    template <typename... Args>
    void info(fmt::format_string<Args...> f, Args&&... args) {
        if (hasSinks()) writeFormatted(LogLevel::Info, f, fmt::make_format_args(args...));
    }
    template <typename... Args>
    void warning(fmt::format_string<Args...> f, Args&&... args) {
        if (hasSinks()) writeFormatted(LogLevel::Warning, f, fmt::make_format_args(args...));
    }
    template <typename... Args>
    void error(fmt::format_string<Args...> f, Args&&... args) {
        if (hasSinks()) writeFormatted(LogLevel::Error, f, fmt::make_format_args(args...));
    }

    bool hasSinks() const { return !sinks_->empty(); }

    // Returns an id for removeSink.
    int addSink(LogSink sink);
    void removeSink(int id);
    // Replaces every sink by the default stderr sink.
    void resetSinks();
    void clearSinks();

    static LogSink stderrSink();
    // Appends lines to a file; the file is opened once and flushed per line.
    static LogSink fileSink(const std::string& path);

private:
    struct Entry {
        int id;
        LogSink sink;
    };
    using Sinks = std::vector<Entry>;

    // Formats into a line kept between calls, so a line no longer than earlier ones
    // allocates nothing; a line logged from inside a sink gets one of its own.
    void writeFormatted(LogLevel level, fmt::string_view f, fmt::format_args args);
    void deliver(const LogLine& line);
    void replaceSinks(Sinks sinks);

    // Shared and never changed in place: a sink may add or remove sinks while a line
    // is delivered, and the delivery goes on over the list it started with.
    std::shared_ptr<const Sinks> sinks_;
    int nextId_ = 1;
    LogLine scratch_{LogLevel::Info, {}};
    bool formatting_ = false;
};

// Collects lines for tests and the scenario runner; detaches itself when destroyed.
class LogCapture {
public:
    explicit LogCapture(Log& log = Log::global());
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    bool contains(LogLevel level, const std::string& fragment) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    Log& log_;
    int id_;
    std::vector<LogLine> lines_;
};

inline Log& log() { return Log::global(); }

}  // namespace engine
