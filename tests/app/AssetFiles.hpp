#pragma once
// The data files under the game's assets folder, for tests that read every one of them.
#include <algorithm>
#include <filesystem>
#include <vector>

namespace testing_support {

inline std::filesystem::path assetsDir() { return QUORVATH_ASSETS_DIR; }

// Every .json file below `dir`, in path order; none for a missing folder.
inline std::vector<std::filesystem::path> assetJsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::is_directory(dir)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testing_support
