#pragma once
// Data files read whole and folders listed through calls that never throw: a name too long for
// the file system, a loop of symbolic links, a FIFO or a device among the assets ends in an error
// line, not in an exception or in a read that never returns.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A larger data file is refused rather than read into memory.
inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{64} << 20;
// Folder walks go no deeper than this below the folder they start in.
inline constexpr int kMaxFolderDepth = 32;

// True when nothing is at `file`. A name too long or a link loop is not missing but broken:
// reading it says why.
bool fileMissing(const std::filesystem::path& file);
// True when `file` is, or links to, a regular file.
bool isRegularFile(const std::filesystem::path& file);
// The whole of a regular file; nullopt with `error` = "<file>: cannot be read: <why>".
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::string& error);

// The entries of `folder` named "*<extension>", sorted: regular files, and entries that can't
// be looked at (a link loop, a dangling link) so that reading them says why. Links to folders
// are not followed, so a link back up the tree is no loop. `recursive` walks subfolders too.
// A folder that can't be walked gets an error line.
std::vector<std::filesystem::path> listDataFiles(const std::filesystem::path& folder, const std::string& extension,
                                                 bool recursive);

}  // namespace engine
