// Images: fill amount kept in [0, 1], sprites by resource path and the picture file they name,
// the default material.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
struct ImageTest : ::testing::Test {
    TestWorld w;
    // Refers to a component inside the world, so the world has to be declared before it.
    Image& image = w.rt().createObject("HealthBar").addComponent<Image>();
};
}  // namespace

// Infinities are treated as ordinary values out of range and clamp to 1 or 0 without an error;
// only NaN is refused.
TEST_F(ImageTest, FillAmountIsClampedToZeroOne) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float set, expected;
    };
    for (const Case c :
         {Case{0.5f, 0.5f}, Case{1.5f, 1}, Case{-0.2f, 0}, Case{0, 0}, Case{1, 1}, Case{inf, 1}, Case{-inf, 0}}) {
        image.setFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.expected) << c.set;
    }
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

// Every ordered comparison with NaN is false, so a plain clamp can let it through. It is refused
// instead, and the error names the object.
TEST_F(ImageTest, NaNFillAmountLogsAnErrorAndKeepsTheLastValue) {
    image.setFillAmount(0.75f);
    image.setFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.75f);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "HealthBar"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "fill amount"));
}

TEST_F(ImageTest, FillAmountFromDataReadsClamped) {
    // Loading clamps just as the setter does, so 3 becomes 1. A colour of three numbers gets an
    // alpha of 1.
    w.loadJson(R"({"objects": [{"name": "Bar", "components": [
        {"type": "Image", "imageType": "Filled", "fillAmount": 3, "color": [1, 0, 0], "raycastTarget": false}]}]})");
    Image* i = w.get("Bar").getComponent<Image>();
    ASSERT_NE(i, nullptr);
    EXPECT_FLOAT_EQ(i->fillAmount(), 1);
    EXPECT_EQ(i->type, ImageType::Filled);
    EXPECT_EQ(i->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(i->raycastTarget);
}

TEST_F(ImageTest, SpriteLoadsByPathAndIsSharedBetweenUsers) {
    w.rt().resources().addJson("Cars/Sprites/OldHondaCivic_0",
                               Json::parse(R"({"kind": "sprite", "size": [256, 128]})"));
    w.loadJson(R"({"objects": [
        {"name": "Tile", "components": [{"type": "Image", "sprite": "Cars/Sprites/OldHondaCivic_0"}]},
        {"name": "Star", "components": [{"type": "SpriteRenderer", "sprite": "Cars/Sprites/OldHondaCivic_0",
                                         "color": [1, 1, 0, 0.5]}]}]})");
    auto* tile = w.get("Tile").getComponent<Image>();
    auto* star = w.get("Star").getComponent<SpriteRenderer>();
    ASSERT_TRUE(tile->sprite);
    // The name is the last part of the resource path.
    EXPECT_EQ(tile->sprite->name, "OldHondaCivic_0");
    EXPECT_EQ(tile->sprite->size, Vec2(256, 128));
    // Compares the pointers: an Image and a SpriteRenderer naming the same path share one sprite
    // object, not two equal ones.
    EXPECT_EQ(tile->sprite, star->sprite);
    EXPECT_FLOAT_EQ(star->color.a, 0.5f);
}

TEST_F(ImageTest, UnknownSpritePathLogsAnErrorAndGivesNoSprite) {
    auto sprite = w.rt().resources().load<Sprite>("Cars/Sprites/NoSuchCar");
    EXPECT_EQ(sprite, nullptr);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Cars/Sprites/NoSuchCar"));
    // A missing sprite is a valid state for an image, and the step below has to get through with
    // none set.
    image.sprite = sprite;
    w.step();
    EXPECT_EQ(image.sprite, nullptr);

    // Without this the error from the direct load above would still be in the log for the next
    // part. In scene data an unknown path makes the whole load fail, and the error names the
    // field.
    w.log().clear();
    EXPECT_FALSE(w.rt().loadSceneFromJson(
        "Bad", Json::parse(R"({"objects": [{"name": "Tile", "components": [{"type": "Image", "sprite": "Nope"}]}]})")));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Image.sprite"));
}

TEST_F(ImageTest, BrokenSpriteDataIsReported) {
    // Two mistakes in one sprite, a negative size and an unknown key. Both have to be reported, so
    // reading can't stop at the first.
    w.rt().resources().addJson("Bad/Sprite", Json::parse(R"({"kind": "sprite", "size": [-1, 4], "colour": 1})"));
    EXPECT_EQ(w.rt().resources().load<Sprite>("Bad/Sprite"), nullptr);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "size"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "colour: unknown key"));
}

TEST_F(ImageTest, ASpriteNamesAPictureInsideTheAssetsFolderOrNone) {
    w.rt().resources().addJson("Missions/Lock",
                               Json{{"kind", "sprite"}, {"size", {128, 128}}, {"file", "sprites/Lock.png"}});
    w.rt().resources().addJson("Missions/Plain", Json{{"kind", "sprite"}, {"size", {128, 128}}});
    EXPECT_EQ(w.rt().resources().load<Sprite>("Missions/Lock")->file, "sprites/Lock.png");
    EXPECT_EQ(w.rt().resources().load<Sprite>("Missions/Plain")->file, "")
        << "a sprite without a file is a flat colour";
    int i = 0;
    // An absolute path, one that climbs out directly, and one that enters a folder first and then
    // climbs two levels, ending above the assets folder.
    for (const char* outside : {"/etc/passwd", "../../secret.png", "sprites/../../x.png"}) {
        SCOPED_TRACE(outside);
        w.log().clear();
        // A new resource path for each case, because loads of the same path share one sprite.
        const std::string path = "Missions/Outside" + std::to_string(i++);
        w.rt().resources().addJson(path, Json{{"kind", "sprite"}, {"size", {8, 8}}, {"file", outside}});
        // Either outcome is accepted, no sprite or one without a file, but the error line is
        // required in both.
        if (auto sprite = w.rt().resources().load<Sprite>(path)) {
            EXPECT_EQ(sprite->file, "");
        }
        EXPECT_TRUE(w.log().contains(LogLevel::Error, "inside the assets folder"));
    }
}

TEST_F(ImageTest, DefaultMaterialIsWhiteAndItsOwn) {
    // Held as a shared pointer, so the comparison below tells whether the other image got the same
    // material object and not just an equal one.
    auto m = image.material();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->color(), (Color{1, 1, 1, 1}));
    Image& other = w.rt().createObject("Other").addComponent<Image>();
    EXPECT_NE(other.material(), m);
    auto shared = std::make_shared<Material>();
    shared->setColor(Color{0.5f, 0.5f, 0.5f, 1});
    // Replaces the default with a material made by the caller; material() then gives back its
    // colour.
    image.setMaterial(shared);
    EXPECT_EQ(image.material()->color().r, 0.5f);
}
