/*
 * Keeps a cache of GL textures keyed by text, point size and wrap width. textureOf() rasterises
 * and uploads on a miss and stamps the entry with the current frame number; endFrame() advances
 * that number and drops the entries whose stamp has fallen too far behind.
 */
#include "frontend/TextTextures.hpp"

namespace frontend {

namespace {

// A text last drawn in frame 10 is still held when the counter reaches 130 and goes at 131.
constexpr long kKeepTextFrames = 120;

}  // namespace

TextTextures::~TextTextures() {
    for (auto& [key, t] : texts_)
        if (t.id) glDeleteTextures(1, &t.id);
}

const TextTexture& TextTextures::textureOf(const std::string& utf8, int pointSize, int wrapWidth) {
    const auto key = std::make_tuple(utf8, pointSize, wrapWidth);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        const TextBitmap bitmap = raster_.render(utf8, pointSize, wrapWidth);
        TextTexture t;
        t.width = bitmap.width;
        t.height = bitmap.height;
        // An empty bitmap is cached as well, with id 0, so the same text is not rasterised again
        // at the next request.
        if (!bitmap.alpha.empty()) {
            glGenTextures(1, &t.id);
            glBindTexture(GL_TEXTURE_2D, t.id);
            // Rows are packed one byte per pixel; the default alignment of 4 would skew widths
            // that are not a multiple of 4.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.alpha.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        it = texts_.emplace(key, t).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void TextTextures::endFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepTextFrames) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
