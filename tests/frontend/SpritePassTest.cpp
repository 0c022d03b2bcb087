// Sprite renderers drawn in the 3D view under a virtual display: a sprite in front of the camera
// colours the pixels it covers (its picture tinted, or its flat colour without one), inactive,
// disabled and behind-the-camera ones draw nothing, see-through sprites blend farthest first, and
// a mesh in front hides a sprite while a sprite in front of a mesh shows over it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "CameraWorld.hpp"
#include "ScreenPixels.hpp"
#include "VirtualDisplay.hpp"
#include "engine/base/Json.hpp"
#include "engine/reflect/Resources.hpp"
#include "frontend/GameWindow.hpp"
#include "frontend/MeshPass.hpp"
#include "frontend/PngImage.hpp"
#include "frontend/SpritePass.hpp"
#include "support/TestWorld.hpp"

using frontend::PngImage;
using frontend_tests::expectRgb;
using frontend_tests::pixel;
using testing_support::TestWorld;

namespace {

constexpr int kSize = 64;

// A window on the virtual display, a world with a camera at the origin looking down +z (90
// degrees of view, so at distance d the screen is 2d units across) and sprites from a folder.
class SpritePassDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!app_tests::VirtualDisplay::shared().running())
            GTEST_SKIP() << app_tests::VirtualDisplay::shared().problem();
        ::setenv("DISPLAY", app_tests::VirtualDisplay::shared().name().c_str(), 1);
        std::string error;
        window_ = frontend::GameWindow::open("sprites", kSize, kSize, error);
        ASSERT_TRUE(window_) << error;
        tmp_ = std::filesystem::temp_directory_path() / ("quorvath-sprite-pass-" + std::to_string(::getpid()));
        std::filesystem::create_directories(tmp_);
        pictures_ = std::make_unique<frontend::SpriteTextures>(tmp_);
        pass_ = std::make_unique<frontend::SpritePass>(*pictures_);
        ASSERT_TRUE(pass_->init(error)) << error;
        meshes_ = std::make_unique<frontend::MeshPass>();
        ASSERT_TRUE(meshes_->init(error)) << error;
    }
    void TearDown() override {
        pass_.reset();
        pictures_.reset();
        meshes_.reset();
        window_.reset();
        std::filesystem::remove_all(tmp_);
        ::unsetenv("DISPLAY");
    }

    // A scene of a camera and the given objects.
    void load(const std::vector<engine::Json>& objects) { frontend_tests::loadWithCamera(w, "Sprites", objects); }

    // The world's meshes and then its sprites drawn once over black, as read back (rows from the top).
    PngImage draw() {
        const auto frame = frontend_tests::drawMeshes(w, *meshes_, kSize);
        pass_->draw(w.rt(), frame.view, frame.frustum);
        return window_->readPixels();
    }

    std::filesystem::path tmp_;
    TestWorld w;
    std::unique_ptr<frontend::GameWindow> window_;
    std::unique_ptr<frontend::SpriteTextures> pictures_;
    std::unique_ptr<frontend::SpritePass> pass_;
    std::unique_ptr<frontend::MeshPass> meshes_;
};

// A sprite renderer object: `sprite` is a resource path, `extra` more fields of the object.
engine::Json spriteObject(const std::string& name, engine::Vec3 position, const std::string& sprite,
                          std::array<float, 4> color, engine::Json extra = engine::Json::object()) {
    engine::Json o{{"name", name},
                   {"position", {position.x, position.y, position.z}},
                   {"components", {{{"type", "SpriteRenderer"}, {"sprite", sprite}, {"color", color}}}}};
    o.update(extra);
    return o;
}

}  // namespace

TEST_F(SpritePassDrawing, ASpriteInFrontColoursItsPixelsAndInactiveOrBehindOnesDrawNothing) {
    // 200 pixels: two world units, half the screen's width at distance 2, pivot in the middle.
    w.rt().resources().addJson("T/Flat", engine::Json{{"kind", "sprite"}, {"size", {200, 200}}});
    engine::Json disabled = spriteObject("Disabled", {0, 0, 1.5f}, "T/Flat", {1, 1, 0, 1});
    disabled["components"][0]["enabled"] = false;
    load({spriteObject("Front", {0, 0, 2}, "T/Flat", {1, 0, 0, 1}),
          spriteObject("Inactive", {0, 0, 1}, "T/Flat", {0, 1, 0, 1}, {{"active", false}}), disabled,
          spriteObject("Behind", {0, 0, -5}, "T/Flat", {0, 0, 1, 1})});
    const PngImage im = draw();

    expectRgb(pixel(im, 32, 32), 255, 0, 0);  // the flat red sprite, not the nearer hidden ones
    expectRgb(pixel(im, 18, 18), 255, 0, 0);  // it covers the middle half of the screen
    expectRgb(pixel(im, 46, 46), 255, 0, 0);
    expectRgb(pixel(im, 12, 32), 0, 0, 0);  // and nothing beyond it
    expectRgb(pixel(im, 52, 32), 0, 0, 0);
    expectRgb(pixel(im, 32, 4), 0, 0, 0);
    EXPECT_EQ(pass_->drawn(), 1);
    EXPECT_EQ(pass_->culled(), 1) << "the sprite behind the camera is culled";
}

TEST_F(SpritePassDrawing, PicturesAreTintedAndSeeThroughSpritesBlendFarthestFirst) {
    // White on the left, see-through on the right.
    PngImage half{16, 16, {}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (std::uint8_t b : {255, 255, 255, x < 8 ? 255 : 0}) half.rgba.push_back(b);
    std::string error;
    ASSERT_TRUE(half.write(tmp_ / "half.png", error)) << error;
    w.rt().resources().addJson("T/Half", engine::Json{{"kind", "sprite"}, {"size", {100, 100}}, {"file", "half.png"}});
    w.rt().resources().addJson("T/Flat", engine::Json{{"kind", "sprite"}, {"size", {100, 100}}, {"pivot", {0, 0}}});
    // Left of the screen: the tinted picture. Right: a half see-through red sprite listed (and
    // made) before the opaque blue one behind it; the blue must go first for the red to show.
    load({spriteObject("Tinted", {-1, -0.5f, 2}, "T/Half", {0, 1, 0, 1}),
          spriteObject("Near", {0.5f, -0.5f, 2}, "T/Flat", {1, 0, 0, 0.5f}),
          spriteObject("Far", {0.5f, -0.5f, 2.5f}, "T/Flat", {0, 0, 1, 1}, {{"scale", {1.25f, 1.25f, 1}}})});
    const PngImage im = draw();

    // At distance 2 a unit is 16 pixels. Tinted: a one-unit square centred at (-1, -0.5) spans
    // 8..24 across and 16..32 up; its left half is green.
    expectRgb(pixel(im, 12, 24), 0, 255, 0);
    expectRgb(pixel(im, 20, 24), 0, 0, 0);  // the see-through half shows the black behind
    // The pivot at the corner puts both flat squares from x = 0.5 up and right on screen.
    expectRgb(pixel(im, 44, 34), 128, 0, 128);  // half red over the blue
    EXPECT_EQ(pass_->drawn(), 3);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST_F(SpritePassDrawing, AMeshInFrontHidesASpriteAndASpriteInFrontOfAMeshShowsOverIt) {
    w.rt().resources().addJson("T/Flat", engine::Json{{"kind", "sprite"}, {"size", {100, 100}}});
    const auto cube = [](const char* name, engine::Vec3 at, float size) {
        return engine::Json{{"name", name},
                            {"position", {at.x, at.y, at.z}},
                            {"scale", {size, size, size}},
                            {"components", {{{"type", "MeshRenderer"}, {"mesh", "Cube"}}}}};
    };
    // Left: a red sprite behind a big cube whose face covers the screen's left half. Right: a
    // green sprite in front of a small cube.
    load({spriteObject("Hidden", {-1, 0, 3}, "T/Flat", {1, 0, 0, 1}), cube("Wall", {-1, 0, 2}, 2),
          spriteObject("Shown", {1, 0, 1.5f}, "T/Flat", {0, 1, 0, 1}), cube("Block", {1, 0, 3}, 1)});
    const PngImage im = draw();

    const std::uint8_t* wall = pixel(im, 21, 32);
    EXPECT_GT(wall[0], 40) << "the cube is drawn";
    EXPECT_NEAR(wall[0], wall[1], 3) << "the cube is white under grey light, no red sprite over it";
    expectRgb(pixel(im, 46, 32), 0, 255, 0);
    EXPECT_EQ(pass_->drawn(), 2);
}
