/*
 * Builds the view by undoing the camera's position, then its rotation, then mirroring z; the
 * projection follows the camera's mode. The transform's scale plays no part.
 */
#include "frontend/CameraView.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace frontend {

CameraView CameraView::of(const engine::Camera& camera, float aspect) {
    const engine::Transform& t = camera.transform();
    CameraView v;
    const engine::Mat4 toLocal =
        glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(engine::Mat4{1}, -t.position());
    // A point 5 units ahead has local z 5 and becomes -5, which is in front for OpenGL.
    v.view = glm::scale(engine::Mat4{1}, {1, 1, -1}) * toLocal;
    // Near must be above zero and far beyond near, or the projection degenerates: 0 and 0 become
    // 0.01 and 1.01.
    const float nearClip = camera.nearClip > 0 ? camera.nearClip : 0.01f;
    const float farClip = camera.farClip > nearClip ? camera.farClip : nearClip + 1;
    if (camera.orthographic) {
        // Half the visible height; the width follows from the aspect.
        const float h = camera.orthographicSize;
        v.projection = glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    } else {
        v.projection = glm::perspective(glm::radians(camera.fieldOfView), aspect, nearClip, farClip);
    }
    return v;
}

}  // namespace frontend
