#include "frontend/PngImage.hpp"

#include <png.h>

#include "engine/base/RegularFile.hpp"

namespace frontend {

bool PngImage::write(const std::filesystem::path& file, std::string& error) const {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "the picture is empty";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) {
        error = "could not write " + file.string() + ": " + image.message;
        return false;
    }
    return true;
}

std::optional<PngImage> PngImage::read(const std::filesystem::path& file, std::string& error) {
    // Read whole through the asset reader: no FIFO or device is opened, and the file's size is bounded.
    const std::optional<std::string> bytes = engine::readRegularFile(file, error);
    if (!bytes) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) {
        error = "could not read " + file.string() + ": " + image.message;
        return std::nullopt;
    }
    // A header claiming a huge picture is refused before its pixels are allocated: a small
    // file may declare a picture that would take hundreds of megabytes once decoded.
    if (image.width > kMaxSide || image.height > kMaxSide || std::uint64_t{image.width} * image.height > kMaxPixels) {
        error = "could not read " + file.string() + ": " + std::to_string(image.width) + "x" +
                std::to_string(image.height) + " pixels is larger than " + std::to_string(kMaxSide) + " a side or " +
                std::to_string(kMaxPixels) + " in all";
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    PngImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = "could not read " + file.string() + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace frontend
