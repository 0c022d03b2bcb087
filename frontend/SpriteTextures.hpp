#pragma once
// The GL textures of the sprites' picture files (PNG under the assets folder). Each file is read
// once and kept while the window lives; a missing or broken file gets one error line and no
// texture, so the images showing it stay flat colours.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "frontend/GlApi.hpp"
#include "frontend/PngImage.hpp"

namespace engine {
class Sprite;
}

namespace frontend {

class SpriteTextures {
public:
    explicit SpriteTextures(std::filesystem::path assetsDir) : assets_(std::move(assetsDir)) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The RGBA texture of the sprite's file; 0 for no sprite, no file or a file that can't be read.
    // Needs the current GL context.
    GLuint textureOf(const engine::Sprite* sprite);
    // The files read so far (each once, whether it could be read or not).
    size_t filesRead() const { return textures_.size(); }

    // The picture in a regular PNG file; nullopt with the reason in `error`.
    static std::optional<PngImage> load(const std::filesystem::path& file, std::string& error);

private:
    GLuint upload(const std::string& file);

    std::filesystem::path assets_;
    std::map<std::string, GLuint> textures_;  // by the sprite's file; 0 when it could not be read
};

}  // namespace frontend
