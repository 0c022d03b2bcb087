#include "engine/base/Log.hpp"

#include <cstdio>
#include <fstream>

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

Log::Log() { resetSinks(); }

Log& Log::global() {
    static Log instance;
    return instance;
}

void Log::write(LogLevel level, std::string text) {
    LogLine line{level, std::move(text)};
    // Copy: a sink may add or remove sinks while we deliver.
    auto sinks = sinks_;
    for (auto& e : sinks) e.sink(line);
}

int Log::addSink(LogSink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

void Log::resetSinks() {
    sinks_.clear();
    addSink(stderrSink());
}

void Log::clearSinks() { sinks_.clear(); }

LogSink Log::stderrSink() {
    return [](const LogLine& line) {
        std::fprintf(stderr, "[%s] %s\n", logLevelName(line.level), line.text.c_str());
    };
}

LogSink Log::fileSink(const std::string& path) {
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
