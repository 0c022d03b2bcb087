#include "engine/base/RegularFile.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/FileKind.hpp"
#include "engine/base/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads `fd` to its end into `text`; the reason when that fails.
std::optional<std::string> readAll(int fd, std::string& text) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return std::nullopt;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::string(std::strerror(errno));
        }
        // The file may grow while it is read: the limit holds for what was read.
        if (text.size() + static_cast<std::size_t>(n) > kMaxDataFileBytes)
            return fmt::format("it is larger than {} MiB", kMaxDataFileBytes >> 20);
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// A regular file or an entry whose status can't be read (the reader then says why); folders,
// FIFOs, sockets and devices are left out.
bool worthReading(const fs::directory_entry& entry) {
    std::error_code ec;
    const fs::file_type type = entry.status(ec).type();
    return ec ? type != fs::file_type::directory : type == fs::file_type::regular;
}

}  // namespace

bool fileMissing(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool isRegularFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

std::optional<std::string> readRegularFile(const fs::path& file, std::string& error) {
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        error = fmt::format("{}: cannot be read: {}", file.string(), why);
        return std::nullopt;
    };
    // Looked at before it is opened: opening some devices already does something.
    if (auto special = specialFileReason(file)) return refuse(*special);
    // O_NONBLOCK: a FIFO put there after the look fails to open instead of waiting for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return refuse(std::strerror(errno));
    std::string text;
    std::optional<std::string> why = openedFileReason(fd);
    if (!why) why = readAll(fd, text);
    ::close(fd);
    if (why) return refuse(*why);
    return text;
}

std::vector<fs::path> listDataFiles(const fs::path& folder, const std::string& extension, bool recursive) {
    std::vector<fs::path> out;
    auto keep = [&](const fs::directory_entry& entry) {
        if (entry.path().extension() == extension && worthReading(entry)) out.push_back(entry.path());
    };
    std::error_code ec;
    if (recursive) {
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code typeEc;
            if (it.depth() >= kMaxFolderDepth && it->is_directory(typeEc)) {
                log().error("{}: folders nested deeper than {} levels are not read", it->path().string(),
                            kMaxFolderDepth);
                it.disable_recursion_pending();
            }
            keep(*it);
        }
    } else {
        fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) keep(*it);
    }
    if (ec) log().error("{}: cannot be listed: {}", folder.string(), ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
