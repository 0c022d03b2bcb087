/*
 * Uploads the two triangles of a unit square once and sets the GL state for drawing them blended
 * in the world. init() comes before bind(), and beginBlended() is paired with endBlended() around
 * the draws.
 */
#include "frontend/UnitSquare.hpp"

#include <array>

namespace frontend {

// Without a flip, corner (0, 0) gets uv (0, 1), the picture's last row; a flip of 1 on x makes it
// (1, 1).
const char* const UnitSquare::kWorldVertexShader = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform mat4 viewProjection;
uniform mat4 model;
uniform vec2 flip;
out vec2 uv;
void main() {
    gl_Position = viewProjection * model * vec4(corner, 0.0, 1.0);
    vec2 c = mix(corner, 1.0 - corner, flip);
    uv = vec2(c.x, 1.0 - c.y);
}
)";

UnitSquare::~UnitSquare() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
}

void UnitSquare::init() {
    const std::array<float, 2 * static_cast<std::size_t>(kVertices)> corners{0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

void UnitSquare::beginBlended() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Restores only the depth mask; blending stays on and culling off. With the mask left off, glClear
// could not clear depth either.
void UnitSquare::endBlended() { glDepthMask(GL_TRUE); }

}  // namespace frontend
