// What a frame draws of the world: visible active renderers only, equal primitives batched,
// each with its material's colour and texture offset.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/base/Json.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "frontend/CameraView.hpp"
#include "frontend/DrawList.hpp"
#include "frontend/Frustum.hpp"
#include "frontend/Primitives.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

// Checks what is picked for drawing from a scene, how it is grouped by primitive, and which
// colour, texture offset and matrix each instance carries. The scene tests load JSON, then call
// collect(), which builds the camera's frustum and passes it to the draw list with the bounding
// radii made here. The list can then be read as batches and as drawn and culled counts, with no
// window needed. The last tests check the primitive meshes themselves, whose radii the culling
// relies on.
frontend::DrawList::Radii radii() {
    frontend::DrawList::Radii r{};
    // The index is the numeric value of the shape, so the array order must match the enum.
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

// Fills the list as seen by the scene's "Camera" in a 16:9 view. It returns void because ASSERT
// needs that; a failed ASSERT leaves only this helper, and the calling test goes on with the list
// as it was.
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
    // This assigns rather than adds, so a second batch of the same shape would hide the first. The
    // batch count of 3 below rules that out.
    for (const auto& b : list.batches()) perShape[b.shape] = b.instances.size();
    EXPECT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(perShape[engine::PrimitiveShape::Cube], 3u);
    EXPECT_EQ(perShape[engine::PrimitiveShape::Sphere], 2u);
    // The plane's radius is about 7.07, and scaled by 10 it reaches some 70 units from a centre
    // only 3 behind the camera.
    EXPECT_EQ(perShape[engine::PrimitiveShape::Plane], 1u)
        << "the big ground reaches into view though its centre is behind";
    EXPECT_EQ(list.drawn(), 6);
    // Twelve objects have renderers, but 6 + 3 is 9: the inactive object, the disabled renderer
    // and the one with no mesh count as neither drawn nor culled.
    EXPECT_EQ(list.culled(), 3) << "behind, beyond the far plane, off to the side";
}

TEST(DrawList, InstancesCarryTheirMaterialsColourTextureOffsetAndPlace) {
    TestWorld w;
    w.loadJson(kStreet);
    auto* car = w.get("Car 1").getComponent<engine::MeshRenderer>();
    auto material = car->material();
    ASSERT_NE(material, nullptr);
    // The offset has to be set before collecting, which is when instances take their values from
    // the material.
    material->setTextureOffset(engine::Material::kMainTexture, {0.25f, 0.5f});
    frontend::DrawList list;
    collect(w, list);
    // Points into the list, so it holds only while the list is left unchanged. The first cube is
    // taken to be Car 1, which is both listed first and nearest to the camera.
    const frontend::MeshInstance* first = nullptr;
    for (const auto& b : list.batches())
        if (b.shape == engine::PrimitiveShape::Cube) first = &b.instances.front();
    ASSERT_NE(first, nullptr);
    // The scene gives only the material's name, so these colour values come from the game's
    // resources and must follow them if they change.
    EXPECT_NEAR(first->color.r, 0.75f, 1e-5);
    EXPECT_NEAR(first->color.g, 0.1f, 1e-5);
    // The first index is the column: column 3 holds the translation, and its element 2 is z.
    EXPECT_NEAR(first->model[3][2], 10.0f, 1e-5) << "the model matrix puts it where the transform is";
    EXPECT_TRUE(first->textured);
    EXPECT_NEAR(first->texture.x, 0.25f, 1e-5);
    EXPECT_NEAR(first->texture.y, 0.5f, 1e-5);
}

TEST(DrawList, ATexturesColourTintsItsMaterialsSoEachLiveryShows) {
    TestWorld w;
    auto& res = w.rt().resources();
    // The resources are added before the scene is loaded, since its cube refers to Test/Body by
    // name.
    res.addJson("Test/Navy", engine::Json::parse(R"({"kind": "texture", "color": [0.2, 0.4, 1, 1]})"));
    res.addJson("Test/Pink", engine::Json::parse(R"({"kind": "texture", "color": [1, 0.5, 0.8, 1]})"));
    res.addJson("Test/Plain", engine::Json::parse(R"({"kind": "texture"})"));
    res.addJson("Test/Body", engine::Json::parse(R"({"kind": "material", "colors": {"_Color": [0.5, 1, 1, 1]},
        "textures": {"_MainTex": "Test/Navy"}})"));
    w.loadJson(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 100}]},
      {"name": "Police", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "Cube",
          "sharedMaterials": ["Test/Body"]}]}]})");
    // This must be the same material object the cube draws with; otherwise the textures set in the
    // loop would not show in its colour.
    auto body = res.load<engine::Material>("Test/Body");
    struct Row {
        const char* texture;
        engine::Color expected;
    };
    // The instance colour is material times texture, channel by channel: Navy gives 0.5 * 0.2 =
    // 0.1 in red, and Pink 1 * 0.5 = 0.5 in green. A texture without a colour counts as white and
    // leaves the material's own.
    for (const Row& r : {Row{"Test/Navy", {0.1f, 0.4f, 1, 1}}, Row{"Test/Pink", {0.5f, 0.5f, 0.8f, 1}},
                         Row{"Test/Plain", {0.5f, 1, 1, 1}}}) {
        SCOPED_TRACE(r.texture);
        body->setMainTexture(res.load<engine::Texture>(r.texture));
        frontend::DrawList list;
        collect(w, list);
        ASSERT_EQ(list.batches().size(), 1u);
        const engine::Color c = list.batches().front().instances.front().color;
        EXPECT_NEAR(c.r, r.expected.r, 1e-5);
        EXPECT_NEAR(c.g, r.expected.g, 1e-5);
        EXPECT_NEAR(c.b, r.expected.b, 1e-5);
    }
}

TEST(DrawList, AMovedCameraSeesWhatWasBehindIt) {
    TestWorld w;
    w.loadJson(kStreet);
    // From z = -30 the cube at -10 is 20 ahead. The one at 150 is 180 away, past the far plane at
    // 100, and the one at x = 60 is 35 ahead, where the view reaches only about 36 to each side.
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
    // Each radius is the distance from the centre to the farthest corner or rim. The cube has half
    // sides of 0.5, giving sqrt(3 * 0.25); the cylinder has radius 0.5 and half height 1, giving
    // sqrt(0.25 + 1); the plane has half sides of 5, giving sqrt(25 + 25).
    for (const Case c : {Case{PrimitiveShape::Cube, std::sqrt(0.75f)}, Case{PrimitiveShape::Sphere, 0.5f},
                         Case{PrimitiveShape::Cylinder, std::sqrt(1.25f)},
                         Case{PrimitiveShape::Plane, std::sqrt(50.0f)}, Case{PrimitiveShape::Quad, std::sqrt(0.5f)}}) {
        const auto mesh = frontend::Primitives::build(c.shape);
        // Vertices are a plain triangle list, three to a triangle with no index buffer.
        EXPECT_EQ(mesh.vertices.size() % 3, 0u);
        EXPECT_GT(mesh.vertices.size(), 0u);
        EXPECT_NEAR(mesh.boundingRadius(), c.radius, 1e-4) << static_cast<int>(c.shape);
    }
    EXPECT_TRUE(frontend::Primitives::build(PrimitiveShape::None).vertices.empty());
}

TEST(Primitives, APlanesTextureRunsAlongXAndZSoAnOffsetSlidesItThatWay) {
    const auto mesh = frontend::Primitives::build(engine::PrimitiveShape::Plane);
    // Every vertex must lie on an edge of the plane, where u and v are exactly 0 or 1. A plane
    // split into smaller squares would have values in between and fail here.
    for (const auto& v : mesh.vertices) {
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x > 0 ? 1.0f : 0.0f) << "u grows with x";
        EXPECT_FLOAT_EQ(v.uv.y, v.position.z > 0 ? 1.0f : 0.0f) << "v grows with z";
    }
}
