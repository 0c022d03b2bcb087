#pragma once
// The matrices of a camera as OpenGL wants them: the engine's view (x right, y up, z forward)
// turned to look down -z, and a perspective or orthographic projection from the camera's
// field of view, near and far planes.
#include "engine/math/Types.hpp"

namespace engine {
class Camera;
}

namespace frontend {

struct CameraView {
    engine::Mat4 view{1};
    engine::Mat4 projection{1};
    engine::Mat4 viewProjection() const { return projection * view; }

    static CameraView of(const engine::Camera& camera, float aspect);
};

}  // namespace frontend
