/*
 * Reads and replaces one JSON object on disk. A write goes to a temporary file, is flushed and
 * then renamed over the old one, so each failure path returns before the old file is touched.
 */
#include "platform/ServiceFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/FileKind.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/RegularFile.hpp"

namespace platform {

std::optional<engine::Json> ServiceFile::read(std::string& error) const {
    error.clear();
    // A missing file is a normal first start: nullopt with an empty error.
    if (file_.empty() || engine::fileMissing(file_)) return std::nullopt;
    auto data = engine::readJsonFile(file_, error);
    if (!data) return std::nullopt;
    if (!data->is_object()) {
        error = file_.string() + ": not a JSON object";
        return std::nullopt;
    }
    return data;
}

bool ServiceFile::write(const engine::Json& data, std::string& error) const {
    // Memory-only services count as written.
    if (file_.empty()) return true;
    std::error_code ec;
    // A failure here is not reported at once; opening the temporary file then fails and gives the
    // reason.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (auto special = engine::specialFileReason(file_)) {
        error = file_.string() + ": " + *special;
        return false;
    }
    std::filesystem::path temp = file_;
    temp += ".tmp";
    // Invalid UTF-8 is replaced, since the default handler would throw.
    const std::string text = data.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";
    // O_NONBLOCK: a FIFO in the temporary file's place fails to open instead of waiting for a reader.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = temp.string() + ": " + std::strerror(errno);
        return false;
    }
    std::string why;
    // Checks the descriptor itself, so the answer concerns the file really opened.
    if (auto special = engine::openedFileReason(fd)) why = *special;
    // write() may take only part of the text, so the loop goes on from what was accepted; an
    // interrupted call is repeated.
    for (size_t written = 0; why.empty() && written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) why = n < 0 ? std::strerror(errno) : "nothing written";
        else written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete contents.
    if (why.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
    ::close(fd);
    if (why.empty()) {
        std::filesystem::rename(temp, file_, ec);
        if (!ec) return true;
        why = ec.message();
    }
    std::filesystem::remove(temp, ec);
    error = file_.string() + ": cannot be written: " + why;
    return false;
}

}  // namespace platform
