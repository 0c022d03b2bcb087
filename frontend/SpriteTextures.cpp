/*
 * Turns a sprite's file name into a GL texture, uploading the picture at the first request and
 * answering later ones from a map. On a miss textureOf calls upload, which reads through load and
 * reports a failure as 0; that 0 is stored like a real id, so a bad file isn't tried again. The
 * destructor deletes the textures, so the GL context must still be current then.
 */
#include "frontend/SpriteTextures.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/ui/Sprite.hpp"

namespace frontend {

SpriteTextures::~SpriteTextures() {
    for (auto& [file, id] : textures_)
        if (id) glDeleteTextures(1, &id);
}

std::optional<PngImage> SpriteTextures::load(const std::filesystem::path& file, std::string& error) {
    // A folder, FIFO or device in its place would make the PNG reader fail or wait forever.
    if (!engine::isRegularFile(file)) {
        error = engine::fileMissing(file) ? file.string() + ": no such file" : file.string() + ": not a regular file";
        return std::nullopt;
    }
    return PngImage::read(file, error);
}

GLuint SpriteTextures::textureOf(const engine::Sprite* sprite) {
    if (!sprite || sprite->file.empty()) return 0;
    auto it = textures_.find(sprite->file);
    if (it == textures_.end()) it = textures_.emplace(sprite->file, upload(sprite->file)).first;
    return it->second;
}

GLuint SpriteTextures::upload(const std::string& file) {
    std::string error;
    const auto picture = load(assets_ / file, error);
    if (!picture) {
        engine::log().error("Sprite: could not read picture \"{}\" ({}); its images are drawn in their colour", file,
                            error);
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->rgba.data());
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete without this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from blending in the opposite edge at the quad's border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace frontend
