#pragma once
// The unit square (0..1 in x and y) as two triangles at vertex attribute 0, for the passes that
// draw one quad per item in the world (sprites, 3D labels), and the vertex stage they share.
#include "frontend/GlApi.hpp"

namespace frontend {

class UnitSquare {
public:
    UnitSquare() = default;
    ~UnitSquare();
    UnitSquare(const UnitSquare&) = delete;
    UnitSquare& operator=(const UnitSquare&) = delete;

    // Needs the current GL context.
    void init();
    // Binds its vertex array; draw with glDrawArrays(GL_TRIANGLES, 0, kVertices).
    void bind() const { glBindVertexArray(vao_); }
    static constexpr int kVertices = 6;
    // Places the square by the uniforms `viewProjection` and `model` and hands the fragment
    // stage `uv`, picture rows from the top; a `flip` of 1 on an axis reads the picture from its
    // other side (0, the default, for none).
    static const char* const kWorldVertexShader;

    // See-through quads over the drawn scene: depth tested but not written, both faces, alpha
    // blended; endBlended() writes depth again.
    static void beginBlended();
    static void endBlended();

private:
    GLuint vao_ = 0, vertices_ = 0;
};

}  // namespace frontend
