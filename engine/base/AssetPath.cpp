/*
 * Checks an asset path by its text alone, without touching the disk.
 */
#include "engine/base/AssetPath.hpp"

#include <algorithm>
#include <filesystem>

namespace engine {

const char* assetPathProblem(const std::string& relative) {
    const std::filesystem::path p(relative);
    // Whole path elements are compared, so "a..b.wav" passes.
    const bool inside = !p.is_absolute() && std::none_of(p.begin(), p.end(), [](const auto& e) { return e == ".."; });
    return inside ? nullptr : "expected a file path inside the assets folder";
}

}  // namespace engine
