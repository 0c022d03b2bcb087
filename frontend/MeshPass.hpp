#pragma once
// Draws a DrawList with OpenGL: one vertex array per primitive and one instanced draw call
// per batch, lit by a fixed directional light from above and behind the camera's left.
#include <array>
#include <string>

#include "frontend/CameraView.hpp"
#include "frontend/DrawList.hpp"
#include "frontend/GlProgram.hpp"

namespace frontend {

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Needs a current GL context. False with a reason in `error`.
    bool init(std::string& error);
    // The bounding radius of each primitive's mesh, for culling.
    const DrawList::Radii& radii() const { return radii_; }
    // Returns the draw calls made.
    int draw(const DrawList& list, const CameraView& view);

private:
    struct Shape {
        GLuint vao = 0, vertices = 0;
        GLsizei count = 0;
    };
    GlProgram program_;
    std::array<Shape, DrawList::kShapes> shapes_{};
    DrawList::Radii radii_{};
    GLuint instances_ = 0;
    GLint viewProjection_ = -1, lightDirection_ = -1;
};

}  // namespace frontend
