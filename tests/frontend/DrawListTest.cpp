// What a frame draws of the world: visible active renderers only, equal primitives batched,
// each with its material's colour and texture offset.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "frontend/CameraView.hpp"
#include "frontend/DrawList.hpp"
#include "frontend/Frustum.hpp"
#include "frontend/Primitives.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

frontend::DrawList::Radii radii() {
    frontend::DrawList::Radii r{};
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = frontend::Primitives::build(static_cast<engine::PrimitiveShape>(i)).boundingRadius();
    return r;
}

// The camera stands at the origin looking along +z (the engine's forward).
const char* kStreet = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 100}]},
  {"name": "Car 1", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "Cube",
      "sharedMaterials": ["Cars/Materials/OldHondaCivic_0 Body"]}]},
  {"name": "Car 2", "position": [2, 0, 12], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
  {"name": "Car 3", "position": [-2, 0, 14], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
  {"name": "Ball 1", "position": [0, 1, 20], "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]},
  {"name": "Ball 2", "position": [1, 1, 20], "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]},
  {"name": "Behind", "position": [0, 0, -10], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
  {"name": "Too Far", "position": [0, 0, 150], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
  {"name": "Off To The Side", "position": [60, 0, 5], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
  {"name": "Ground Under Us", "position": [0, -1, -3], "scale": [10, 1, 10],
      "components": [{"type": "MeshRenderer", "mesh": "Plane"}]},
  {"name": "Hidden", "active": false, "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
  {"name": "Switched Off", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "Cube", "enabled": false}]},
  {"name": "Nothing", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "None"}]}
]})";

void collect(TestWorld& w, frontend::DrawList& list) {
    auto* camera = w.get("Camera").getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const frontend::CameraView view = frontend::CameraView::of(*camera, 16.0f / 9.0f);
    list.collect(w.rt(), frontend::Frustum(view.viewProjection()), radii());
}

}  // namespace

TEST(DrawList, DrawsWhatTheCameraSeesInOneBatchPerPrimitive) {
    TestWorld w;
    w.loadJson(kStreet);
    frontend::DrawList list;
    collect(w, list);
    std::map<engine::PrimitiveShape, size_t> perShape;
    for (const auto& b : list.batches()) perShape[b.shape] = b.instances.size();
    EXPECT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(perShape[engine::PrimitiveShape::Cube], 3u);
    EXPECT_EQ(perShape[engine::PrimitiveShape::Sphere], 2u);
    EXPECT_EQ(perShape[engine::PrimitiveShape::Plane], 1u) << "the big ground reaches into view though its centre is behind";
    EXPECT_EQ(list.drawn(), 6);
    EXPECT_EQ(list.culled(), 3) << "behind, beyond the far plane, off to the side";
}

TEST(DrawList, InstancesCarryTheirMaterialsColourTextureOffsetAndPlace) {
    TestWorld w;
    w.loadJson(kStreet);
    auto* car = w.get("Car 1").getComponent<engine::MeshRenderer>();
    auto material = car->material();
    ASSERT_NE(material, nullptr);
    material->setTextureOffset(engine::Material::kMainTexture, {0.25f, 0.5f});
    frontend::DrawList list;
    collect(w, list);
    const frontend::MeshInstance* first = nullptr;
    for (const auto& b : list.batches())
        if (b.shape == engine::PrimitiveShape::Cube) first = &b.instances.front();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->color.r, 0.75f, 1e-5);
    EXPECT_NEAR(first->color.g, 0.1f, 1e-5);
    EXPECT_NEAR(first->model[3][2], 10.0f, 1e-5) << "the model matrix puts it where the transform is";
    EXPECT_TRUE(first->textured);
    EXPECT_NEAR(first->texture.x, 0.25f, 1e-5);
    EXPECT_NEAR(first->texture.y, 0.5f, 1e-5);
}

TEST(DrawList, AMovedCameraSeesWhatWasBehindIt) {
    TestWorld w;
    w.loadJson(kStreet);
    w.get("Camera").transform().setPosition({0, 0, -30});
    frontend::DrawList list;
    collect(w, list);
    EXPECT_EQ(list.drawn(), 7) << "the cube that was behind is in view";
    EXPECT_EQ(list.culled(), 2) << "still out: beyond the far plane, and off to the side";
}

TEST(Primitives, EachShapeHasTrianglesAndTheSizeTheEngineGivesIt) {
    using engine::PrimitiveShape;
    struct Case {
        PrimitiveShape shape;
        float radius;
    };
    for (const Case c : {Case{PrimitiveShape::Cube, std::sqrt(0.75f)}, Case{PrimitiveShape::Sphere, 0.5f},
                         Case{PrimitiveShape::Cylinder, std::sqrt(1.25f)}, Case{PrimitiveShape::Plane, std::sqrt(50.0f)},
                         Case{PrimitiveShape::Quad, std::sqrt(0.5f)}}) {
        const auto mesh = frontend::Primitives::build(c.shape);
        EXPECT_EQ(mesh.vertices.size() % 3, 0u);
        EXPECT_GT(mesh.vertices.size(), 0u);
        EXPECT_NEAR(mesh.boundingRadius(), c.radius, 1e-4) << static_cast<int>(c.shape);
    }
    EXPECT_TRUE(frontend::Primitives::build(PrimitiveShape::None).vertices.empty());
}
