/*
 * Turns the file mode from stat or fstat into a readable refusal, with nullopt meaning no
 * objection. Both checks share modeReason(), so a path and an open descriptor are judged alike.
 */
#include "engine/base/FileKind.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
std::optional<std::string> modeReason(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISDIR(mode)) return "it is a folder, not a regular file";
    return "it is not a regular file";
}
}  // namespace

std::optional<std::string> specialFileReason(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;  // missing: the caller creates it
    return modeReason(info.st_mode);
}

std::optional<std::string> openedFileReason(int fd) {
    struct stat info {};
    // A descriptor that can't be examined is refused with the system's error text, unlike a path
    // that can't be.
    if (::fstat(fd, &info) != 0) return std::string(std::strerror(errno));
    return modeReason(info.st_mode);
}

}  // namespace engine
