/*
 * Collects a frame's visible sprites, orders them for blending and draws one quad for each. init
 * has to succeed before draw, as it builds the shader, finds the uniforms and sets up the square
 * that draw binds. Each draw first empties the item list and both counters, so drawn() and
 * culled() tell of the latest call alone. The items' bare renderer pointers are read only within
 * the call that gathered them.
 */
#include "frontend/SpritePass.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Transform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "frontend/CameraView.hpp"
#include "frontend/Frustum.hpp"

namespace frontend {

namespace {

const char* kFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
uniform vec4 color;
uniform int textured;
out vec4 fragColor;
void main() {
    fragColor = textured == 1 ? color * texture(picture, uv) : color;
}
)";

}  // namespace

SpritePass::~SpritePass() = default;

bool SpritePass::init(std::string& error) {
    if (!program_.build(UnitSquare::kWorldVertexShader, kFragment, error)) return false;
    viewProjection_ = program_.uniform("viewProjection");
    model_ = program_.uniform("model");
    color_ = program_.uniform("color");
    textured_ = program_.uniform("textured");
    flip_ = program_.uniform("flip");
    square_.init();
    return true;
}

// Read the product from right to left: the unit square is sized, shifted so the pivot sits at the
// origin, then scaled, turned and placed by the transform. A 200 by 100 pixel sprite with pivot
// (0.5, 0.5) has size (2, 1) and origin (-1, -0.5), so it spans (-1, -0.5) to (1, 0.5) before the
// transform. The renderer must have a sprite.
engine::Mat4 SpritePass::modelOf(const engine::SpriteRenderer& r) {
    const engine::Transform& t = r.transform();
    const engine::Vec2 size = r.sprite->size / kPixelsPerUnit;
    const engine::Vec2 origin = -r.sprite->pivot * size;
    return glm::translate(engine::Mat4{1}, t.position()) * glm::mat4_cast(t.rotation()) *
           glm::scale(engine::Mat4{1}, t.lossyScale()) * glm::translate(engine::Mat4{1}, {origin, 0}) *
           glm::scale(engine::Mat4{1}, {size, 1});
}

int SpritePass::draw(engine::Runtime& runtime, const CameraView& view, const Frustum& frustum) {
    items_.clear();
    drawn_ = culled_ = 0;
    for (engine::SpriteRenderer* r : runtime.findObjectsOfType<engine::SpriteRenderer>()) {
        // Renderers dropped here count as neither drawn nor culled.
        if (!r->isActiveAndEnabled() || r->object().pendingDestroy() || !r->sprite || r->color.a <= 0) continue;
        const engine::Transform& t = r->transform();
        // The pivot lies within the quad, so no corner is farther from it than the diagonal.
        const engine::Vec3 s = glm::abs(t.lossyScale());
        // Taking the largest axis scale keeps the sphere big enough however the sprite is turned:
        // 300 by 400 pixels has a diagonal of 5 units, so scale (1, 2, 1) gives radius 10.
        const float radius = glm::length(r->sprite->size) / kPixelsPerUnit * std::max({s.x, s.y, s.z});
        if (!frustum.holdsSphere(t.position(), radius)) {
            ++culled_;
            continue;
        }
        // The view looks down -z, so the distance in front of the camera is -z.
        const float depth = -(view.view * engine::Vec4(t.position(), 1)).z;
        items_.push_back({r, modelOf(*r), depth});
    }
    // Renderers equal in both depth and sortingOrder keep the order the runtime listed them in.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    if (items_.empty()) return 0;

    UnitSquare::beginBlended();
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    const engine::Mat4 vp = view.viewProjection();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(vp));
    square_.bind();
    for (const Item& item : items_) {
        const engine::SpriteRenderer& r = *item.renderer;
        // The first request for a picture uploads it and leaves it bound, so the bind for drawing
        // has to follow this call.
        const GLuint texture = textures_.textureOf(r.sprite.get());
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(textured_, texture ? 1 : 0);
        glUniform4f(color_, r.color.r, r.color.g, r.color.b, r.color.a);
        glUniform2f(flip_, r.flipX ? 1.0f : 0.0f, r.flipY ? 1.0f : 0.0f);
        glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(item.model));
        glDrawArrays(GL_TRIANGLES, 0, UnitSquare::kVertices);
    }
    glBindVertexArray(0);
    UnitSquare::endBlended();
    drawn_ = static_cast<int>(items_.size());
    return drawn_;
}

}  // namespace frontend
