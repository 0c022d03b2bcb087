#pragma once
// An RGBA picture, rows from the top, and its PNG file (libpng).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

struct PngImage {
    static constexpr unsigned kMaxSide = 8192;  // pixels; read() refuses larger pictures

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
