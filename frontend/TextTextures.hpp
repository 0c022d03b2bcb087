#pragma once
// The GL textures of drawn texts, shared by the UI and the 3D labels so both show the same fonts:
// each text is rasterised once per point size and wrap width (coverage in red) and kept while
// it is drawn; one not drawn for a few seconds' frames is let go.
#include <map>
#include <string>
#include <tuple>

#include "frontend/GlApi.hpp"
#include "frontend/TextRaster.hpp"

namespace frontend {

struct TextTexture {
    GLuint id = 0;  // 0 for empty text or no font
    int width = 0, height = 0;
    long lastUsed = 0;
};

class TextTextures {
public:
    TextTextures() = default;
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Needs the current GL context. See TextRaster::render for `wrapWidth`.
    const TextTexture& textureOf(const std::string& utf8, int pointSize, int wrapWidth = 0);
    // After a frame's drawing: lets go of the texts no frame has drawn for a while.
    void endFrame();
    size_t held() const { return texts_.size(); }

private:
    TextRaster raster_;
    std::map<std::tuple<std::string, int, int>, TextTexture> texts_;
    long frame_ = 0;
};

}  // namespace frontend
