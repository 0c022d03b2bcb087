#pragma once
// An RGBA picture, rows from the top, and its PNG file (libpng).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

struct PngImage {
    // read() refuses pictures wider or taller than kMaxSide, or of more than kMaxPixels (16 MiB
    // once decoded): a window's screenshot fits, a sprite needs far less.
    static constexpr unsigned kMaxSide = 8192;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{2048} * 2048;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // The pixel's bytes; (0, 0) is the top-left corner.
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }

    // False with a reason in `error`.
    bool write(const std::filesystem::path& file, std::string& error) const;
    // nullopt with a reason in `error` for a missing, broken or too large file.
    static std::optional<PngImage> read(const std::filesystem::path& file, std::string& error);
};

}  // namespace frontend
