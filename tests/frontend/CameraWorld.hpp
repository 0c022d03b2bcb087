#pragma once
// A world seen by one camera at the origin looking down +z with 90 degrees of view (at distance
// d the screen is 2d units across), for the tests that draw the 3D view in a window: the scene
// from a list of objects, and a square frame cleared to black with the world's meshes drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/render/Camera.hpp"
#include "frontend/CameraView.hpp"
#include "frontend/DrawList.hpp"
#include "frontend/Frustum.hpp"
#include "frontend/GlApi.hpp"
#include "frontend/MeshPass.hpp"
#include "support/TestWorld.hpp"

namespace frontend_tests {

// Replaces the world's scene with the camera, named "Camera", and `objects`.
inline void loadWithCamera(testing_support::TestWorld& w, const std::string& scene,
                           const std::vector<engine::Json>& objects) {
    engine::Json all = engine::Json::array();
    all.push_back({{"name", "Camera"},
                   {"components", {{{"type", "Camera"}, {"fieldOfView", 90}, {"nearClip", 0.1}, {"farClip", 100}}}}});
    for (const auto& o : objects) all.push_back(o);
    ASSERT_TRUE(w.rt().loadSceneFromJson(scene, engine::Json{{"objects", all}}));
}

// The camera's matrices for the passes drawn after the meshes.
struct CameraFrame {
    frontend::CameraView view;
    frontend::Frustum frustum;
};

// A frame of `size` by `size` pixels cleared to black, with the world's meshes drawn through the camera.
inline CameraFrame drawMeshes(testing_support::TestWorld& w, frontend::MeshPass& meshes, int size) {
    glViewport(0, 0, size, size);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const auto* camera = w.get("Camera").getComponent<engine::Camera>();
    const frontend::CameraView view = frontend::CameraView::of(*camera, 1.0f);
    CameraFrame frame{view, frontend::Frustum(view.viewProjection())};
    frontend::DrawList list;
    list.collect(w.rt(), frame.frustum, meshes.radii());
    meshes.draw(list, view);
    return frame;
}

}  // namespace frontend_tests
