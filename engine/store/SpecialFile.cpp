/*
 * Tells what stands at a path when it is not a regular file, by stat alone, so a FIFO is
 * recognised without an open that could block.
 */
#include "engine/store/SpecialFile.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace engine {

std::optional<std::string> specialFileReason(const std::filesystem::path& path) {
    struct stat info {};
    // stat follows symlinks, so a link is judged by its target.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;  // missing: the caller creates it
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISFIFO(info.st_mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(info.st_mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device, not a regular file";
    if (S_ISDIR(info.st_mode)) return "it is a folder, not a regular file";
    return "it is not a regular file";
}

}  // namespace engine
