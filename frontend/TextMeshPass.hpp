#pragma once
// Draws the world's 3D text labels (TextMesh) after the opaque meshes: each label's visible
// text as one quad in its transform's XY plane (read from the camera looking down +z), centred
// on its position, in the UI's fonts tinted by the label's colour. One em of a label is
// fontSize × characterSize / kPointsPerUnit world units tall, scaled by its transform; the
// text is rasterised near the size it shows on screen, so it stays sharp near the camera.
// Labels the camera can't see are skipped; the rest are blended from the farthest to the
// nearest without writing depth, and a mesh in front hides them.
#include <string>
#include <vector>

#include "engine/math/Types.hpp"
#include "frontend/GlProgram.hpp"
#include "frontend/UnitSquare.hpp"

namespace engine {
class Runtime;
class TextMesh;
}  // namespace engine

namespace frontend {

struct CameraView;
class Frustum;
class TextTextures;

class TextMeshPass {
public:
    // At character size 1, a 10-point em is one world unit.
    static constexpr float kPointsPerUnit = 10;
    // A label that sets no font size has a UI text's.
    static constexpr int kOwnFontSize = 14;

    // `texts` is shared with the UI pass and outlives this pass.
    explicit TextMeshPass(TextTextures& texts) : texts_(texts) {}

    // Needs a current GL context. False with a reason in `error`.
    bool init(std::string& error);
    // Returns the draw calls made (one per label drawn). `screenSize` in pixels.
    int draw(engine::Runtime& runtime, const CameraView& view, const Frustum& frustum, engine::Vec2 screenSize);
    int drawn() const { return drawn_; }
    int culled() const { return culled_; }

    // One em of the label in world units, before its transform's scale.
    static float emHeight(const engine::TextMesh& label);
    // The point size to rasterise an em that shows `pixels` tall: whole steps, so a label
    // gliding towards the camera is drawn again only now and then; within the raster's limits.
    static int rasterSize(float pixels);

private:
    struct Item {
        const engine::TextMesh* label = nullptr;
        std::string text;
        int size = 0;
        float depth = 0;  // distance in front of the camera
    };

    TextTextures& texts_;
    GlProgram program_;
    UnitSquare square_;
    GLint viewProjection_ = -1, model_ = -1, color_ = -1;
    std::vector<Item> items_;
    int drawn_ = 0;
    int culled_ = 0;
};

}  // namespace frontend
