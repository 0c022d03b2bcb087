#pragma once
// Refuses FIFOs, sockets, devices and folders where a data file is expected:
// opening one would block the game or read something that isn't ours.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Why `path` can't be used as a data file, or nullopt when it is missing or a
// regular file. Looks through a symbolic link at what it points to, without opening it.
std::optional<std::string> specialFileReason(const std::filesystem::path& path);
// The same for a file already open (what was opened may differ from what was looked at);
// nullopt for a regular file.
std::optional<std::string> openedFileReason(int fd);

}  // namespace engine
