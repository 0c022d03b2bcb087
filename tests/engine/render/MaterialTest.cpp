// Materials: loaded and shared, per-renderer copies, colour and texture-offset properties.
#include <gtest/gtest.h>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TextureRegistry.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Checks how materials and textures are loaded, shared, copied and changed. The fixture registers
// textures, a material that uses one of them and a scene whose renderers name that material. Tests
// then change either the shared material, which every renderer using it sees, or a renderer's own
// copy, which others don't. The texture tests build their own worlds and follow textures into the
// registry that can change the filtering of all of them at once.
const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};

struct MaterialTest : ::testing::Test {
    TestWorld w;
    // Resources go in first because the scene's renderers name them while it loads. "_Color" gives
    // three numbers and reads back with alpha 1. The three renderers differ in their slots: CarA
    // has one material, CarB one and an empty slot, Ground none.
    void SetUp() override {
        auto& r = w.rt().resources();
        r.addJson("Textures/PoliceDesert", Json::parse(R"({"kind": "texture", "size": [512, 512]})"));
        r.addJson("Textures/PolicePink",
                  Json::parse(R"({"kind": "texture", "size": [512, 512], "filterMode": "Point"})"));
        r.addJson("Materials/Police", Json::parse(R"({"kind": "material",
            "colors": {"_Color": [1, 1, 1], "_EmissionColor": [0, 0, 0, 1]},
            "textures": {"_MainTex": {"texture": "Textures/PoliceDesert", "offset": [0.5, 0]}}})"));
        w.loadJson(R"({"objects": [
            {"name": "CarA", "components": [{"type": "MeshRenderer", "sharedMaterials": ["Materials/Police"]}]},
            {"name": "CarB", "components": [{"type": "MeshRenderer", "mesh": "Cube",
                                             "sharedMaterials": ["Materials/Police", null]}]},
            {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "Plane"}]}]})");
    }
    // The path must name an object that has a MeshRenderer; the component is dereferenced without
    // a check.
    MeshRenderer& renderer(const std::string& path) { return *w.get(path).getComponent<MeshRenderer>(); }
    // Loads by path on each call and relies on getting the same object back, so a change made
    // through one call is visible through the next.
    std::shared_ptr<Material> police() { return w.rt().resources().load<Material>("Materials/Police"); }
};
}  // namespace

TEST_F(MaterialTest, LoadedMaterialHoldsItsProperties) {
    auto m = police();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Police");
    EXPECT_TRUE(m->hasProperty("_Color"));
    EXPECT_TRUE(m->hasProperty("_EmissionColor"));
    EXPECT_TRUE(m->hasProperty("_MainTex"));
    EXPECT_FALSE(m->hasProperty("_BaseMap"));
    EXPECT_EQ(m->getColor("_EmissionColor"), kBlack);
    EXPECT_EQ(m->getTextureOffset("_MainTex"), Vec2(0.5f, 0));
    ASSERT_TRUE(m->mainTexture());
    EXPECT_EQ(m->mainTexture()->name, "PoliceDesert");
    EXPECT_EQ(renderer("CarA").sharedMaterial(), m) << "one material, shared";
    EXPECT_EQ(renderer("Ground").mesh, PrimitiveShape::Plane);
}

TEST_F(MaterialTest, PerRendererMaterialChangeDoesNotTouchTheSharedMaterial) {
    MeshRenderer& a = renderer("CarA");
    // Asking for material() is what makes the copy, with " (Instance)" added to its name. Until
    // then the renderer draws the shared material, as CarB still does further down.
    auto own = a.material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, police());
    EXPECT_EQ(own->name, "Police (Instance)");
    own->setColor("_EmissionColor", kRed);
    own->setTextureOffset("_MainTex", {3, 4});
    EXPECT_EQ(police()->getColor("_EmissionColor"), kBlack);
    EXPECT_EQ(police()->getTextureOffset("_MainTex"), Vec2(0.5f, 0));
    EXPECT_EQ(renderer("CarB").renderedMaterials()[0]->getColor("_EmissionColor"), kBlack);
    EXPECT_EQ(a.material(), own) << "the copy is made once";
    EXPECT_EQ(a.renderedMaterials()[0], own) << "the renderer draws its own copy";
    EXPECT_EQ(a.sharedMaterial(), police());
}

// Neither car has asked for its own copy here, so both draw the shared material and pick up the
// new texture. A renderer that already had a copy would not be covered by this.
TEST_F(MaterialTest, SharedMaterialTextureChangeIsSeenByEveryRendererUsingIt) {
    auto pink = w.rt().resources().load<Texture>("Textures/PolicePink");
    ASSERT_TRUE(pink);
    police()->setMainTexture(pink);
    for (const char* path : {"CarA", "CarB"})
        EXPECT_EQ(renderer(path).renderedMaterials()[0]->mainTexture(), pink) << path;
    // A later scene's renderers load the same material and see the change too.
    w.loadJson(R"({"objects": [{"name": "Dog", "components": [
        {"type": "MeshRenderer", "sharedMaterials": ["Materials/Police"]}]}]})",
               "Level 1");
    EXPECT_EQ(renderer("Dog").sharedMaterial()->mainTexture(), pink);
}

TEST_F(MaterialTest, EveryMaterialOfARendererGetsItsOwnCopy) {
    MeshRenderer& b = renderer("CarB");
    // Makes a copy for each filled slot and keeps the positions, so the list has two entries with
    // null in the second. Code that walks it has to test each one, as the loop below does.
    const auto& own = b.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], police());
    EXPECT_EQ(own[1], nullptr) << "an empty slot stays empty";
    for (auto& m : b.materials())
        if (m) m->setColor(Material::kMainColor, kBlack);
    // The copy was painted black through kMainColor; the shared colour must still be the white
    // from the data.
    EXPECT_EQ(police()->color(), (Color{1, 1, 1, 1}));
    // Replacing the shared material gives the slot a fresh copy of the new one.
    auto other = std::make_shared<Material>();
    other->name = "Chrome";
    // CarB already has its own copy of the old material at this point. Setting a new shared one
    // must drop that copy, or material() would go on returning the black "Police (Instance)".
    b.setSharedMaterial(other);
    EXPECT_EQ(b.material()->name, "Chrome (Instance)");
    // A renderer with no slots gives an empty list and a null material, so callers have to allow
    // for both.
    EXPECT_TRUE(renderer("Ground").materials().empty());
    EXPECT_EQ(renderer("Ground").material(), nullptr);
}

// The red goes into CarA's own copy before the object is instantiated. The new object takes over
// the shared material only, and its own copy is then made from that, so it comes out white and not
// red.
TEST_F(MaterialTest, CopyOfAnObjectSharesTheMaterialNotTheOwnCopy) {
    MeshRenderer& a = renderer("CarA");
    a.material()->setColor(kRed);
    SceneObject& copy = w.rt().instantiate(w.get("CarA"));
    auto* c = copy.getComponent<MeshRenderer>();
    EXPECT_EQ(c->sharedMaterial(), police());
    EXPECT_EQ(c->material()->color(), (Color{1, 1, 1, 1}));
}

// A missing colour reads as all zeros with a warning, a missing offset as (0, 0) and a missing
// texture as null. Writing is different: setting the offset of a property the material lacks adds
// it.
TEST_F(MaterialTest, MissingPropertiesReadSafely) {
    auto m = police();
    EXPECT_EQ(m->getColor("_RimColor"), (Color{0, 0, 0, 0}));
    EXPECT_TRUE(w.log().contains(LogLevel::Warning, "_RimColor"));
    EXPECT_EQ(m->getTextureOffset("_BaseMap"), Vec2(0, 0));
    EXPECT_EQ(m->getTexture("_BaseMap"), nullptr);
    // Writes go to CarA's own copy, which leaves the shared material as loaded.
    auto own = renderer("CarA").material();
    own->setTextureOffset("_BaseMap", {0, 2.5f});
    EXPECT_EQ(own->getTextureOffset("_BaseMap"), Vec2(0, 2.5f));
    // An offset that isn't a number is refused with an error naming the property, and the (0, 2.5)
    // set before stays.
    own->setTextureOffset("_BaseMap", {std::nanf(""), 0});
    EXPECT_EQ(own->getTextureOffset("_BaseMap"), Vec2(0, 2.5f));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "_BaseMap"));
}

// The errors give the path inside the data: an offset with one number in place of two is reported
// as "textures._MainTex.offset". Each case gets a path of its own and a cleared log.
TEST_F(MaterialTest, BrokenMaterialDataIsReported) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"kind": "material", "colors": {"_Color": "red"}})", "colors._Color"},
        {R"({"kind": "material", "textures": {"_MainTex": "Textures/Nope"}})", "unknown texture"},
        {R"({"kind": "material", "textures": {"_MainTex": {"offset": [1]}}})", "textures._MainTex.offset"},
        {R"({"kind": "material", "shader": "Lit"})", "shader: unknown key"},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string path = "Bad/Material" + std::to_string(i++);
        w.rt().resources().addJson(path, Json::parse(c.json));
        w.log().clear();
        EXPECT_EQ(w.rt().resources().load<Material>(path), nullptr) << c.json;
        EXPECT_TRUE(w.log().contains(LogLevel::Error, c.fragment)) << c.json;
    }
    w.log().clear();
    // A mesh name that isn't a known shape fails the whole scene, not just the one renderer.
    EXPECT_FALSE(w.rt().loadSceneFromJson(
        "Bad",
        Json::parse(R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer", "mesh": "Teapot"}]}]})")));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Teapot"));
}

TEST(TextureRegistry, FilterModeReachesEveryTextureInMemoryButNotLaterOnes) {
    TestWorld w;
    auto& r = w.rt().resources();
    r.addJson("Textures/Road", Json::parse(R"({"kind": "texture", "size": [256, 256], "filterMode": "Bilinear"})"));
    r.addJson("Textures/Floor", Json::parse(R"({"kind": "texture", "filterMode": 0, "anisoLevel": 4})"));
    // Added as data but not loaded yet, so it isn't among the 3 textures counted below; those are
    // Road, Floor and the one made in code.
    r.addJson("Textures/Later", Json::parse(R"({"kind": "texture"})"));
    auto road = r.load<Texture>("Textures/Road");
    auto floor = r.load<Texture>("Textures/Floor");
    auto made = Texture::create(w.rt(), "Minimap", 64, 64);
    auto* registry = w.rt().service<TextureRegistry>();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->count(), 3);
    // The data gave the number 0, so a filter mode can be written as a number as well as a name.
    EXPECT_EQ(floor->filterMode, FilterMode::Point);
    EXPECT_EQ(floor->anisoLevel, 4);
    // Returns how many textures it reached. It changes those in memory and sets no default, so
    // Later, loaded afterwards, is still Bilinear.
    EXPECT_EQ(registry->setFilterModeForAll(FilterMode::Trilinear), 3);
    for (auto& t : {road, floor, made}) EXPECT_EQ(t->filterMode, FilterMode::Trilinear) << t->name;
    auto later = r.load<Texture>("Textures/Later");
    EXPECT_EQ(later->filterMode, FilterMode::Bilinear) << "loaded after: keeps its own filtering";
    // With Later loaded there are four textures. This was the last pointer to Minimap, as the
    // copies in the loop above are gone, so the count falls back to 3: being listed doesn't keep a
    // texture alive.
    made.reset();
    EXPECT_EQ(registry->count(), 3) << "a texture no one holds leaves the registry";
}

// The data has two faults and both must be logged, so reading goes on after the first. The refused
// texture must not stay in the registry either, hence the count of 0.
TEST(TextureRegistry, BrokenTextureDataIsReported) {
    TestWorld w;
    w.rt().resources().addJson("Bad/Texture",
                               Json::parse(R"({"kind": "texture", "filterMode": "Nearest", "anisoLevel": 99})"));
    EXPECT_EQ(w.rt().resources().load<Texture>("Bad/Texture"), nullptr);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Nearest"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "anisoLevel"));
    EXPECT_EQ(w.rt().service<TextureRegistry>()->count(), 0);
}

// Covers a colour left out, one given as four numbers and one given as a word, which is refused:
// colours in data are numbers.
TEST(Texture, ItsColourIsWhiteUnlessTheDataGivesOne) {
    TestWorld w;
    auto& r = w.rt().resources();
    r.addJson("Textures/Plain", Json::parse(R"({"kind": "texture", "size": [64, 64]})"));
    r.addJson("Textures/Pink", Json::parse(R"({"kind": "texture", "color": [0.9, 0.35, 0.6, 1]})"));
    r.addJson("Bad/Colour", Json::parse(R"({"kind": "texture", "color": "pink"})"));
    EXPECT_EQ(r.load<Texture>("Textures/Plain")->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(r.load<Texture>("Textures/Pink")->color, (Color{0.9f, 0.35f, 0.6f, 1}));
    EXPECT_EQ(r.load<Texture>("Bad/Colour"), nullptr);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "color"));
}
