/*
 * Records events in memory and mirrors each one to a size-limited file of JSON lines. An event
 * passes the collection switch and the name check, joins the in-memory list with its values as
 * given, and is then turned into a redacted line for the file. The file is opened at the first
 * event that needs it, and its byte count decides when to rotate. A file error ends file output
 * for this object, while events keep collecting in memory.
 */
#include "platform/analytics/SimulatedAnalytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/base/FileKind.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace platform {

SimulatedAnalytics::SimulatedAnalytics(std::filesystem::path file, std::uintmax_t maxFileBytes)
    : file_(std::move(file)), maxFileBytes_(maxFileBytes) {}

SimulatedAnalytics::~SimulatedAnalytics() { closeFile(); }

void SimulatedAnalytics::logEvent(const std::string& name, const AnalyticsParams& params) {
    if (!collectionEnabled_) return;
    if (name.empty()) {
        engine::log().error("[Analytics] event without a name dropped");
        return;
    }
    events_.push_back({name, params});
    append(events_.back());
}

// Case, underscores and hyphens are ignored, so "Device-ID" and "device_id" both become
// "deviceid". A match anywhere in the name counts: "tokens_spent" is redacted too.
bool SimulatedAnalytics::isSensitive(const std::string& paramName) {
    std::string n = paramName;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::erase(n, '_');
    std::erase(n, '-');
    return n.find("deviceid") != std::string::npos || n.find("token") != std::string::npos;
}

std::string SimulatedAnalytics::toJsonLine(const AnalyticsEvent& e) {
    engine::Json params = engine::Json::object();
    for (auto& [k, v] : e.params) params[k] = isSensitive(k) ? std::string(kRedacted) : v;
    engine::Json line = {{"name", e.name}, {"params", params}};
    // Invalid UTF-8 in a value becomes U+FFFD instead of throwing.
    return line.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

// fileFailed_ is not cleared again, so append() returns early from then on and the error is logged
// once.
void SimulatedAnalytics::fail(const char* what, const std::string& why) {
    fileFailed_ = true;
    closeFile();
    engine::log().error("[Analytics] cannot {} {} ({}); events stay in memory", what, file_.string(), why);
}

// O_NONBLOCK: a FIFO that appears after the check fails to open instead of waiting for a reader.
bool SimulatedAnalytics::openFile() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (auto special = engine::specialFileReason(file_)) {
        fail("use", *special);
        return false;
    }
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        fail("open", std::strerror(errno));
        return false;
    }
    // Checked on the open descriptor, since the path may have changed after the check above.
    if (!S_ISREG(info.st_mode)) {
        fail("use", "it is not a regular file");
        return false;
    }
    // O_APPEND continues an existing file, so its bytes count towards the limit.
    fileBytes_ = static_cast<std::uintmax_t>(info.st_size);
    return true;
}

void SimulatedAnalytics::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool SimulatedAnalytics::rotate() {
    closeFile();
    std::filesystem::path old = file_;
    old += kRotatedSuffix;
    if (auto special = engine::specialFileReason(old)) {
        fail("rotate", old.string() + ": " + *special);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(file_, old, ec);
    if (ec) {
        fail("rotate", ec.message());
        return false;
    }
    return openFile();
}

void SimulatedAnalytics::append(const AnalyticsEvent& e) {
    if (file_.empty() || fileFailed_) return;
    if (fd_ < 0 && !openFile()) return;
    const std::string line = toJsonLine(e) + '\n';
    // With a limit of 100 and 90 bytes in the file, a 10-byte line still fits and an 11-byte one
    // rotates first. An empty file takes a line of any length.
    if (fileBytes_ > 0 && fileBytes_ + line.size() > maxFileBytes_ && !rotate()) return;
    size_t written = 0;
    while (written < line.size()) {
        // A write may take only part of the line; the loop sends the rest.
        ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail("write", n < 0 ? std::strerror(errno) : "nothing written");
            return;
        }
        written += static_cast<size_t>(n);
    }
    fileBytes_ += line.size();
}

}  // namespace platform
