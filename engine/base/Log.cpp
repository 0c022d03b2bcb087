/*
 * Formats log lines and passes each to the sinks in the order they were added. Formatted calls go
 * through writeFormatted() and finished text through write(); both end in deliver(). Changing the
 * sinks builds a new list and swaps it in, and a LogCapture is one more sink for as long as it
 * lives.
 */
#include "engine/base/Log.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

Log::Log() { resetSinks(); }

Log& Log::global() {
    static Log instance;
    return instance;
}

void Log::write(LogLevel level, std::string text) { deliver(LogLine{level, std::move(text)}); }

void Log::writeFormatted(LogLevel level, fmt::string_view f, fmt::format_args args) {
    // Set when a sink, or the formatting of an argument, logs in turn: reusing scratch_ then would
    // overwrite the line still in use.
    if (formatting_) {
        deliver(LogLine{level, fmt::vformat(f, args)});
        return;
    }
    struct Busy {
        bool& flag;
        ~Busy() { flag = false; }
    };
    formatting_ = true;
    // Clears the flag on an exception too; otherwise one throwing sink would keep scratch_ out of
    // use for good.
    Busy busy{formatting_};
    scratch_.level = level;
    scratch_.text.clear();
    fmt::vformat_to(std::back_inserter(scratch_.text), f, args);
    deliver(scratch_);
}

void Log::deliver(const LogLine& line) {
    // Holding the list also keeps the running sink alive when it removes itself.
    const std::shared_ptr<const Sinks> sinks = sinks_;
    for (auto& e : *sinks) e.sink(line);
}

void Log::replaceSinks(Sinks sinks) { sinks_ = std::make_shared<const Sinks>(std::move(sinks)); }

int Log::addSink(LogSink sink) {
    Sinks next = *sinks_;
    next.push_back({nextId_, std::move(sink)});
    replaceSinks(std::move(next));
    return nextId_++;
}

void Log::removeSink(int id) {
    Sinks next = *sinks_;
    std::erase_if(next, [id](const Entry& e) { return e.id == id; });
    replaceSinks(std::move(next));
}

void Log::resetSinks() {
    // Must come before addSink(), which copies *sinks_: in the constructor that pointer is still
    // null.
    replaceSinks({});
    addSink(stderrSink());
}

void Log::clearSinks() { replaceSinks({}); }

LogSink Log::stderrSink() {
    return [](const LogLine& line) { std::fprintf(stderr, "[%s] %s\n", logLevelName(line.level), line.text.c_str()); };
}

LogSink Log::fileSink(const std::string& path) {
    // Shared because std::function needs a copyable callable and a stream can't be copied; the
    // file closes with the last copy of the sink.
    auto out = std::make_shared<std::ofstream>(path, std::ios::app);
    return [out](const LogLine& line) {
        if (!*out) return;
        *out << '[' << logLevelName(line.level) << "] " << line.text << '\n';
        out->flush();
    };
}

LogCapture::LogCapture(Log& log) : log_(log) {
    id_ = log_.addSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { log_.removeSink(id_); }

bool LogCapture::contains(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace engine
