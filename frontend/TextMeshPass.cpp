/*
 * Gathers the labels in view with their text, depth and a raster size chosen from how tall an em
 * appears on screen, then draws them from far to near as textured quads. The raster size affects
 * sharpness only: the quad is scaled back to the em's world height, whatever size the bitmap was
 * made at. init must succeed before draw, and each draw resets the item list and both counters.
 */
#include "frontend/TextMeshPass.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Transform.hpp"
#include "engine/ui/TextMesh.hpp"
#include "frontend/CameraView.hpp"
#include "frontend/Frustum.hpp"
#include "frontend/TextTextures.hpp"

namespace frontend {

namespace {

// The text's texture holds coverage in red; the label's colour gives the rest.
const char* kFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D text;
uniform vec4 color;
out vec4 fragColor;
void main() {
    fragColor = vec4(color.rgb, color.a * texture(text, uv).r);
}
)";

constexpr int kSizeStep = 8;                              // points
constexpr int kSmallestRaster = 8, kLargestRaster = 256;  // points

// The pixels on screen that one em of `label` spans, up its transform; 0 when it can't be
// seen (behind the camera).
float emPixels(const engine::TextMesh& label, float em, const engine::Mat4& viewProjection, engine::Vec2 screen) {
    const engine::Transform& t = label.transform();
    const engine::Vec4 a = viewProjection * engine::Vec4(t.position(), 1);
    const engine::Vec4 b = viewProjection * engine::Vec4(t.transformPoint({0, em, 0}), 1);
    // Dividing by a w of zero or less would give a meaningless position. The 0 returned here
    // doesn't drop the label; rasterSize turns it into the smallest raster.
    if (a.w <= 0 || b.w <= 0) return 0;
    // After the division by w the screen is 2 units across, hence the half: a difference of 0.1 in
    // y on a screen 1080 pixels high is 54 pixels.
    const engine::Vec2 d = (engine::Vec2(b) / b.w - engine::Vec2(a) / a.w) * screen * 0.5f;
    return glm::length(d);
}

}  // namespace

bool TextMeshPass::init(std::string& error) {
    if (!program_.build(UnitSquare::kWorldVertexShader, kFragment, error)) return false;
    viewProjection_ = program_.uniform("viewProjection");
    model_ = program_.uniform("model");
    color_ = program_.uniform("color");
    square_.init();
    return true;
}

// A font size of zero or less falls back to kOwnFontSize: at character size 0.5 that is 14 * 0.5 /
// 10 = 0.7 units.
float TextMeshPass::emHeight(const engine::TextMesh& label) {
    const int points = label.fontSize > 0 ? label.fontSize : kOwnFontSize;
    return static_cast<float>(points) * label.characterSize / kPointsPerUnit;
}

// Rounds up, so within the limits the raster is never smaller than the em on screen: 33 pixels
// make 5 steps, or 40 points. 0 is raised to 8 and 1000 is cut to 256.
int TextMeshPass::rasterSize(float pixels) {
    const int steps = static_cast<int>(std::ceil(std::max(pixels, 0.0f) / kSizeStep));
    return std::clamp(steps * kSizeStep, kSmallestRaster, kLargestRaster);
}

int TextMeshPass::draw(engine::Runtime& runtime, const CameraView& view, const Frustum& frustum, engine::Vec2 screen) {
    items_.clear();
    drawn_ = culled_ = 0;
    const engine::Mat4 vp = view.viewProjection();
    for (engine::TextMesh* label : runtime.findObjectsOfType<engine::TextMesh>()) {
        if (!label->isActiveAndEnabled() || label->object().pendingDestroy() || label->color.a <= 0) continue;
        std::string text = label->visibleText();
        const float em = emHeight(*label);
        if (text.empty() || em <= 0) continue;
        const engine::Transform& t = label->transform();
        // The text's extent is not known before it is rasterised; a line of a dozen ems is
        // longer than any label in the game.
        const engine::Vec3 s = glm::abs(t.lossyScale());
        // Half of that line is enough, because the label is centred on its position: an em of 1.4
        // units at scale 1 gives a radius of 8.4.
        const float radius = 6 * em * std::max({s.x, s.y, s.z});
        if (!frustum.holdsSphere(t.position(), radius)) {
            ++culled_;
            continue;
        }
        const float depth = -(view.view * engine::Vec4(t.position(), 1)).z;
        items_.push_back({label, std::move(text), rasterSize(emPixels(*label, em, vp, screen)), depth});
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    if (items_.empty()) return 0;

    UnitSquare::beginBlended();
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(vp));
    square_.bind();
    for (const Item& item : items_) {
        const TextTexture& texture = texts_.textureOf(item.text, item.size);
        // A text without a texture is passed over, so drawn_ is counted per quad and can end up
        // below the number of items.
        if (!texture.id) continue;
        // The bitmap's pixels at the em's world size, centred on the label's position.
        const float unit = emHeight(*item.label) / static_cast<float>(item.size);
        // An em of 1.4 units rasterised at 40 points makes a pixel 0.035 units, so a bitmap 200
        // pixels wide becomes a quad 7 units wide.
        const engine::Vec2 size{static_cast<float>(texture.width) * unit, static_cast<float>(texture.height) * unit};
        const engine::Transform& t = item.label->transform();
        const engine::Mat4 model = glm::translate(engine::Mat4{1}, t.position()) * glm::mat4_cast(t.rotation()) *
                                   glm::scale(engine::Mat4{1}, t.lossyScale()) *
                                   glm::translate(engine::Mat4{1}, {-size / 2.0f, 0}) *
                                   glm::scale(engine::Mat4{1}, {size, 1});
        glBindTexture(GL_TEXTURE_2D, texture.id);
        const engine::Color c = item.label->color;
        glUniform4f(color_, c.r, c.g, c.b, c.a);
        glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
        glDrawArrays(GL_TRIANGLES, 0, UnitSquare::kVertices);
        ++drawn_;
    }
    glBindVertexArray(0);
    UnitSquare::endBlended();
    return drawn_;
}

}  // namespace frontend
