#pragma once
// Draws the world's sprite renderers after the opaque meshes: each a quad in its transform's XY
// plane (facing the camera looking down +z), the sprite's size at kPixelsPerUnit pixels per world
// unit around its pivot, scaled by the transform, showing the sprite's picture tinted by the
// renderer's colour (a sprite without a picture shows the colour alone). Sprites the camera can't
// see are skipped; the rest are alpha blended from the farthest to the nearest, without writing
// depth, so a sprite never hides the one behind it. Equal depths go by sortingOrder.
#include <string>
#include <vector>

#include "engine/math/Types.hpp"
#include "frontend/GlProgram.hpp"
#include "frontend/SpriteTextures.hpp"
#include "frontend/UnitSquare.hpp"

namespace engine {
class Runtime;
class SpriteRenderer;
}  // namespace engine

namespace frontend {

struct CameraView;
class Frustum;

class SpritePass {
public:
    // A 96-pixel star is a bit under one world unit across, as wide as a billboard's third.
    static constexpr float kPixelsPerUnit = 100;

    // Sprites' picture files are found under `assetsDir`.
    // `pictures` is shared with the UI pass and outlives this pass.
    explicit SpritePass(SpriteTextures& pictures) : textures_(pictures) {}
    ~SpritePass();
    SpritePass(const SpritePass&) = delete;
    SpritePass& operator=(const SpritePass&) = delete;

    // Needs a current GL context. False with a reason in `error`.
    bool init(std::string& error);
    // Returns the draw calls made (one per sprite drawn).
    int draw(engine::Runtime& runtime, const CameraView& view, const Frustum& frustum);
    int drawn() const { return drawn_; }
    int culled() const { return culled_; }

    // The quad's model matrix: the unit square (0..1 in x and y) to the sprite's world corners.
    static engine::Mat4 modelOf(const engine::SpriteRenderer& renderer);

private:
    struct Item {
        const engine::SpriteRenderer* renderer = nullptr;
        engine::Mat4 model{1};
        float depth = 0;  // distance in front of the camera
    };

    GlProgram program_;
    UnitSquare square_;
    GLint viewProjection_ = -1, model_ = -1, color_ = -1, textured_ = -1, flip_ = -1;
    SpriteTextures& textures_;
    std::vector<Item> items_;
    int drawn_ = 0;
    int culled_ = 0;
};

}  // namespace frontend
