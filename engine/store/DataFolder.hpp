#pragma once
// Where the player's data lives. `--data-dir` overrides the default folder.
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/quorvath when XDG_DATA_HOME is set and absolute, else
// $HOME/.local/share/quorvath. Without a usable HOME the account's home from
// the user database is used, and failing that a "quorvath" folder in the
// working directory (with a warning), so the game still has somewhere to write.
std::filesystem::path defaultDataFolder();

// The key-value store's file inside a data folder.
std::filesystem::path storeFile(const std::filesystem::path& dataFolder);

}  // namespace engine
