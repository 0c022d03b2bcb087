// 3D text labels drawn in the world under a virtual display: a label in front of the camera
// draws its text in its colour centred on its position, an em as tall as its font size times its
// character size (and its transform's scale) says, in the UI's fonts; hidden, empty and
// behind-the-camera labels draw nothing, and a mesh in front hides a label.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "CameraWorld.hpp"
#include "ScreenPixels.hpp"
#include "VirtualDisplay.hpp"
#include "engine/base/Json.hpp"
#include "engine/ui/TextMesh.hpp"
#include "frontend/GameWindow.hpp"
#include "frontend/MeshPass.hpp"
#include "frontend/PngImage.hpp"
#include "frontend/TextMeshPass.hpp"
#include "frontend/TextTextures.hpp"
#include "support/TestWorld.hpp"

using frontend::PngImage;
using frontend::TextMeshPass;
using testing_support::TestWorld;

namespace {

constexpr int kSize = 128;

// A window on the virtual display and a world with a camera at the origin looking down +z (90
// degrees of view: at distance 2 the screen is 4 units, 32 pixels a unit).
class TextMeshDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!app_tests::VirtualDisplay::shared().running())
            GTEST_SKIP() << app_tests::VirtualDisplay::shared().problem();
        ::setenv("DISPLAY", app_tests::VirtualDisplay::shared().name().c_str(), 1);
        std::string error;
        window_ = frontend::GameWindow::open("labels", kSize, kSize, error);
        ASSERT_TRUE(window_) << error;
        texts_ = std::make_unique<frontend::TextTextures>();
        pass_ = std::make_unique<TextMeshPass>(*texts_);
        ASSERT_TRUE(pass_->init(error)) << error;
        meshes_ = std::make_unique<frontend::MeshPass>();
        ASSERT_TRUE(meshes_->init(error)) << error;
    }
    void TearDown() override {
        pass_.reset();
        texts_.reset();
        meshes_.reset();
        window_.reset();
        ::unsetenv("DISPLAY");
    }

    void load(const std::vector<engine::Json>& objects) { frontend_tests::loadWithCamera(w, "Labels", objects); }

    // The meshes and then the labels drawn once over black (rows from the top).
    PngImage draw() {
        const auto frame = frontend_tests::drawMeshes(w, *meshes_, kSize);
        pass_->draw(w.rt(), frame.view, frame.frustum, {kSize, kSize});
        texts_->endFrame();
        return window_->readPixels();
    }

    TestWorld w;
    std::unique_ptr<frontend::GameWindow> window_;
    std::unique_ptr<frontend::TextTextures> texts_;
    std::unique_ptr<TextMeshPass> pass_;
    std::unique_ptr<frontend::MeshPass> meshes_;
};

engine::Json label(const std::string& name, engine::Vec3 at, const std::string& text,
                   engine::Json fields = engine::Json::object(), engine::Json extra = engine::Json::object()) {
    engine::Json c{
        {"type", "TextMesh"}, {"text", text}, {"fontSize", 10}, {"characterSize", 1}, {"color", {1, 0, 0, 1}}};
    if (fields.is_object()) c.update(fields);
    engine::Json o{{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", engine::Json::array({c})}};
    if (extra.is_object()) o.update(extra);
    return o;
}

// The reddish pixels (the label's ink), as screen points from the bottom-left packed y * kSize + x.
std::set<int> ink(const PngImage& im) {
    std::set<int> out;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (const std::uint8_t* p = frontend_tests::pixel(im, x, y); p[0] > 128 && p[1] < 60 && p[2] < 60)
                out.insert(y * kSize + x);
    return out;
}

struct Extent {
    int left = kSize, right = -1, bottom = kSize, top = -1;
    int height() const { return top - bottom + 1; }
    float middleX() const { return static_cast<float>(left + right) / 2; }
    float middleY() const { return static_cast<float>(bottom + top) / 2; }
};

Extent extentOf(const std::set<int>& pixels) {
    Extent e;
    for (int p : pixels) {
        const int x = p % kSize, y = p / kSize;
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.bottom = std::min(e.bottom, y);
        e.top = std::max(e.top, y);
    }
    return e;
}

}  // namespace

TEST_F(TextMeshDrawing, ALabelInFrontDrawsItsTextCentredOnItsPositionAndHiddenOrBehindOnesDrawNothing) {
    load({label("Front", {0, 0, 2}, "88"),
          label("Inactive", {0, 0, 1}, "88", {{"color", {0, 1, 0, 1}}}, {{"active", false}}),
          label("Disabled", {0, 0, 1.5f}, "88", {{"enabled", false}, {"color", {0, 1, 0, 1}}}),
          label("Empty", {0, 0, 1.2f}, "", {{"color", {0, 1, 0, 1}}}),
          label("See Through", {0, 0, 1.1f}, "88", {{"color", {0, 1, 0, 0}}}),
          label("Behind", {0, 0, -10}, "88", {{"color", {0, 0, 1, 1}}})});
    const PngImage im = draw();
    const auto red = ink(im);
    ASSERT_GT(red.size(), 100u) << "no text drawn";
    const Extent e = extentOf(red);
    EXPECT_NEAR(e.middleX(), kSize / 2.0f, 3) << "not centred across";
    EXPECT_NEAR(e.middleY(), kSize / 2.0f, 4) << "not centred up and down";
    // A 10-point em of character size 1 is a world unit, 32 pixels at distance 2: the digits
    // are most of that tall, two of them a bit over an em wide.
    EXPECT_GT(e.height(), 18);
    EXPECT_LT(e.height(), 32);
    EXPECT_GT(e.right - e.left, 24);
    EXPECT_LT(e.right - e.left, 48);
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            const std::uint8_t* p = frontend_tests::pixel(im, x, y);
            ASSERT_LT(p[1] + p[2], 20) << "a hidden label drew at " << x << "," << y;
        }
    EXPECT_EQ(pass_->drawn(), 1);
    EXPECT_EQ(pass_->culled(), 1) << "the label behind the camera is culled";
}

TEST_F(TextMeshDrawing, TheEmScalesWithFontSizeCharacterSizeAndTheTransform) {
    struct Case {
        const char* what;
        engine::Json fields, extra;
        float times;  // the text's height against the 10-point, character size 1 label
    };
    load({label("Label", {0, 0, 2}, "8")});
    const int plain = extentOf(ink(draw())).height();
    ASSERT_GT(plain, 10);
    for (const Case& c : {Case{"half the character size", {{"characterSize", 0.5}}, {}, 0.5f},
                          Case{"twice the font size", {{"fontSize", 20}}, {}, 2.0f},
                          Case{"no font size: a UI text's", {{"fontSize", 0}}, {}, 1.4f},
                          Case{"scaled by its transform", {}, {{"scale", {1.5, 1.5, 1.5}}}, 1.5f}}) {
        SCOPED_TRACE(c.what);
        load({label("Label", {0, 0, 2}, "8", c.fields, c.extra)});
        const int h = extentOf(ink(draw())).height();
        EXPECT_NEAR(static_cast<float>(h), plain * c.times, plain * c.times * 0.12f + 1);
    }
}

TEST_F(TextMeshDrawing, DifferentTextsDrawDifferentPixelsAndAMeshInFrontHidesALabel) {
    load({label("Label", {0, 0, 2}, "1")});
    const auto one = ink(draw());
    load({label("Label", {0, 0, 2}, "7")});
    const auto seven = ink(draw());
    load({label("Label", {0, 0, 2}, "Soon")});
    const auto soon = ink(draw());
    EXPECT_GT(one.size(), 30u);
    EXPECT_NE(one, seven);
    EXPECT_GT(extentOf(soon).right - extentOf(soon).left, 2 * (extentOf(one).right - extentOf(one).left));

    load({label("Label", {0, 0, 3}, "88"),
          engine::Json{{"name", "Wall"},
                       {"position", {0, 0, 2}},
                       {"components", {{{"type", "MeshRenderer"}, {"mesh", "Cube"}}}}}});
    EXPECT_TRUE(ink(draw()).empty()) << "the label shows through the cube in front of it";
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST(TextMeshPass, AnEmIsFontSizeTimesCharacterSizeInTenthsAndItIsRasterisedInSteps) {
    struct EmCase {
        int fontSize;
        float characterSize, em;
    };
    for (const EmCase c : {EmCase{10, 1, 1}, EmCase{48, 0.14f, 0.672f}, EmCase{0, 1, 1.4f}, EmCase{20, 0, 0}}) {
        engine::TextMesh l;
        l.fontSize = c.fontSize;
        l.characterSize = c.characterSize;
        EXPECT_FLOAT_EQ(TextMeshPass::emHeight(l), c.em) << c.fontSize << " " << c.characterSize;
    }
    struct SizeCase {
        float pixels;
        int points;
    };
    for (const SizeCase c : {SizeCase{0, 8}, SizeCase{3, 8}, SizeCase{8, 8}, SizeCase{8.5f, 16}, SizeCase{100, 104},
                             SizeCase{5000, 256}, SizeCase{-4, 8}})
        EXPECT_EQ(TextMeshPass::rasterSize(c.pixels), c.points) << c.pixels;
}
