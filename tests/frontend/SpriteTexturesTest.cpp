// Sprites' pictures: the PNG files under assets/ that sprites name, reading a picture file (and
// refusing what is not one), and, under a virtual display, images drawn with their picture
// tinted by their colour, a Filled image showing its picture cut at the fill, one read per
// file and one error line for a bad one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FileResources.hpp"
#include "ScreenPixels.hpp"
#include "VirtualDisplay.hpp"
#include "engine/base/Json.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "frontend/GameWindow.hpp"
#include "frontend/GlApi.hpp"
#include "frontend/SpriteTextures.hpp"
#include "frontend/UiLayout.hpp"
#include "frontend/UiPass.hpp"
#include "frontend/UiPointer.hpp"
#include "support/TestWorld.hpp"

using frontend::PngImage;
using frontend::SpriteTextures;
using frontend_tests::expectRgb;
using frontend_tests::pixel;
using testing_support::TestWorld;

namespace {

// A folder of its own under the system's temporary folder, removed with this object.
class Folder {
public:
    Folder() {
        // mkdtemp fills in the X's inside this string and returns a pointer into it; `path_`
        // copies the text, so it outlives the local.
        std::string name = (std::filesystem::temp_directory_path() / "quorvath-sprites-XXXXXX").string();
        path_ = ::mkdtemp(name.data());
    }
    // The removal is recursive, so tests can leave files, folders and pipes behind in it.
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A picture `w` x `h` whose left half is `left` and right half `right` (RGBA bytes).
PngImage halves(int w, int h, std::array<std::uint8_t, 4> left, std::array<std::uint8_t, 4> right) {
    // The pixels start empty and are appended row by row from the top, four bytes each. The split
    // is an integer division: a width of 4 gives two columns to each side, while a width of 1 has
    // no left half and is all `right`.
    PngImage im{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (std::uint8_t b : x < w / 2 ? left : right) im.rgba.push_back(b);
    return im;
}

// It returns nothing because the fatal ASSERT macros need a void function. A failed write ends
// this helper and marks the test as failed, but does not return from the caller.
void writePng(const PngImage& im, const std::filesystem::path& file) {
    std::string error;
    ASSERT_TRUE(im.write(file, error)) << error;
}

}  // namespace

TEST(SpriteFiles, EveryFileASpriteNamesIsASmallPictureThatShows) {
    const auto sprites = testing_support::resourcesNamingFiles("sprite");
    for (const auto& sprite : sprites) {
        SCOPED_TRACE(sprite.json.string());
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the name has this prefix.
        EXPECT_EQ(sprite.data.at("file").get<std::string>().rfind("sprites/", 0), 0u)
            << "pictures live under assets/sprites/";
        std::string error;
        const auto picture = SpriteTextures::load(sprite.file, error);
        // Fatal, since every check below reads through the picture.
        ASSERT_TRUE(picture) << error;
        EXPECT_GE(picture->width, 64);
        EXPECT_LE(picture->width, 128);
        EXPECT_GE(picture->height, 64);
        EXPECT_LE(picture->height, 128);
        int opaque = 0;
        // Alpha is the fourth byte of each pixel, hence the start at 3 and the stride of 4. A
        // pixel counts as solid above 200, and a 64x64 picture needs at least 410 of them, more
        // than 4096 / 10.
        for (size_t i = 3; i < picture->rgba.size(); i += 4) opaque += picture->rgba[i] > 200;
        EXPECT_GT(opaque, picture->width * picture->height / 10) << "the picture is (nearly) empty";
    }
    // Without a lower bound the test would pass on an empty list, for instance if the resources
    // were moved or their kind renamed.
    EXPECT_GE(sprites.size(), 40u) << "stars, lock, popups, mission icons, car and character tiles, rewards, logo";
}

TEST(SpriteFiles, GoldAndEmptyStarsDifferInColour) {
    const std::filesystem::path sprites = std::filesystem::path(QUORVATH_ASSETS_DIR) / "sprites";
    std::string error;
    const auto gold = SpriteTextures::load(sprites / "Gold Star.png", error);
    const auto empty = SpriteTextures::load(sprites / "Empty Star.png", error);
    // Both pictures have to be present before their pixels are read below; `error` is shared, so
    // it may speak for either load.
    ASSERT_TRUE(gold && empty) << error;
    // The middle of each star: gold is warm and solid, empty is grey and see-through.
    const std::uint8_t* g = gold->at(gold->width / 2, gold->height / 2);
    const std::uint8_t* e = empty->at(empty->width / 2, empty->height / 2);
    // Red well above blue is what makes a colour warm here, while nearly equal red and blue stand
    // for grey.
    EXPECT_GT(g[0], g[2] + 100);
    EXPECT_EQ(g[3], 255);
    EXPECT_NEAR(e[0], e[2], 5);
    EXPECT_LT(e[3], 128);
}

TEST(SpriteFiles, ReadingRefusesWhatIsNotAPicture) {
    Folder tmp;
    // Columns 2 and 3 are blue at alpha 128, so the pixel at (3, 1) checks both the half and the
    // row. Its blue must come back as 255, which shows that colour is not multiplied by alpha on
    // the way through the file.
    writePng(halves(4, 2, {255, 0, 0, 255}, {0, 0, 255, 128}), tmp.path() / "good.png");
    std::ofstream(tmp.path() / "text.png") << "not a picture";
    std::filesystem::create_directory(tmp.path() / "folder.png");
    // A plain open of a pipe for reading waits for a writer, so a loader that opened it before
    // checking its type would hang this test.
    ASSERT_EQ(::mkfifo((tmp.path() / "pipe.png").c_str(), 0600), 0);

    std::string error;
    const auto good = SpriteTextures::load(tmp.path() / "good.png", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->width, 4);
    EXPECT_EQ(good->height, 2);
    EXPECT_EQ(good->at(3, 1)[2], 255);
    EXPECT_EQ(good->at(3, 1)[3], 128);
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case c : {Case{"missing.png", "no such file"}, Case{"text.png", "could not read"},
                         Case{"folder.png", "not a regular file"}, Case{"pipe.png", "not a regular file"}}) {
        SCOPED_TRACE(c.file);
        // Cleared so that a reason found below was written by this case and not left over from the
        // one before.
        error.clear();
        EXPECT_FALSE(SpriteTextures::load(tmp.path() / c.file, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

namespace {

// The CRC-32 that PNG chunks carry, worked out bit by bit: the register starts as all ones, takes
// each byte in at its low end and is inverted at the end.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in just for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes in place, highest first, as PNG stores its numbers; `bytes` must already
// reach past `at + 3`. A value of 8192 becomes 00 00 20 00.
void putBigEndian(std::string& bytes, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

// A small PNG file whose header declares `w` x `h` pixels (its data holds one).
void writeDeclaring(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
    // Starting from a file the real writer made keeps everything but the declared size well
    // formed.
    writePng(halves(1, 1, {1, 2, 3, 255}, {1, 2, 3, 255}), file);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading is finished before the same path is truncated and written again at the end.
    in.close();
    // A PNG has 8 signature bytes and a 4-byte chunk length, which puts the first chunk's type at
    // 12, width at 16 and height at 20. Five more header bytes follow, so the checksum sits at 29.
    ASSERT_EQ(bytes.substr(12, 4), "IHDR");
    putBigEndian(bytes, 16, w);
    putBigEndian(bytes, 20, h);
    // The checksum covers the 4 type bytes and 13 data bytes, 17 in all, so it has to be computed
    // after both sizes are in place. With a stale one, a reader could reject the header for its
    // checksum and the size check would go untested.
    putBigEndian(bytes, 29, crc32(bytes.substr(12, 17)));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST(SpriteFiles, APictureDeclaringTooManyPixelsIsRefusedBeforeItIsDecoded) {
    Folder tmp;
    struct Case {
        std::uint32_t w, h;
        bool refused;
    };
    // 2048x2048 and 8192x512 are both 4,194,304 pixels and pass the size check, while 2049x2048 is
    // just 2048 pixels more and does not. 16384x1 has few pixels in total, so its refusal shows
    // that a long side is enough.
    for (const Case c : {Case{8192, 8192, true}, Case{16384, 1, true}, Case{2049, 2048, true}, Case{4096, 4096, true},
                         Case{2048, 2048, false}, Case{8192, 512, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto file = tmp.path() / "declared.png";
        writeDeclaring(file, c.w, c.h);
        std::string error;
        // Every case fails to load, also those of an accepted size, because the data runs out;
        // only the message tells a refusal by size from a failed decode.
        EXPECT_FALSE(SpriteTextures::load(file, error)) << "the data holds one pixel only";
        EXPECT_EQ(error.find("is larger than") != std::string::npos, c.refused) << error;
    }
}

namespace {

// A GL window on the virtual display and a world whose canvas shows sprites from a folder.
class SpriteDrawing : public ::testing::Test {
protected:
    // Window, viewport and canvas all use this size, so a canvas unit is one pixel in the
    // positions checked below.
    static constexpr int kSize = 64;

    void SetUp() override {
        // A skip in SetUp returns from it at once and keeps the test body from running, so the
        // tests never see a null window.
        if (!app_tests::VirtualDisplay::shared().running())
            GTEST_SKIP() << app_tests::VirtualDisplay::shared().problem();
        ::setenv("DISPLAY", app_tests::VirtualDisplay::shared().name().c_str(), 1);
        std::string error;
        // This has to follow the setting of DISPLAY, which decides the X display the window is
        // opened on.
        window_ = frontend::GameWindow::open("sprites", kSize, kSize, error);
        ASSERT_TRUE(window_) << error;
    }
    void TearDown() override { ::unsetenv("DISPLAY"); }

    // `path` is the name scenes use for the sprite, while `file` is relative to the folder handed
    // to SpriteTextures. The declared 8x8 size need not match the picture, since the images here
    // are sized by their rectangles.
    void addSprite(const std::string& path, const std::string& file) {
        w.rt().resources().addJson(path, engine::Json{{"kind", "sprite"}, {"size", {8, 8}}, {"file", file}});
    }

    // The UI drawn once over black, as read back (rows from the top).
    PngImage draw(frontend::UiPass& pass) {
        // Clearing to opaque black gives see-through pixels a known colour to blend with, and
        // keeps a second draw from blending over the first.
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The layout is built anew for each draw, so changes made to the world in between, such as
        // a new fill amount, are taken up.
        frontend::UiLayout layout;
        layout.build(w.rt(), {kSize, kSize});
        pass.draw(layout, frontend::UiPointer{}, {kSize, kSize});
        return window_->readPixels();
    }

    // Members go in reverse order: the window closes first, then the world, and the folder is
    // removed last.
    Folder tmp;
    TestWorld w;
    std::unique_ptr<frontend::GameWindow> window_;
};

}  // namespace

TEST_F(SpriteDrawing, ImagesShowTheirPictureTintedAndBlendedAndAFilledOneCutAtItsFill) {
    // White on the left, nothing on the right; red on the left, blue on the right.
    writePng(halves(16, 16, {255, 255, 255, 255}, {255, 255, 255, 0}), tmp.path() / "half.png");
    // Two different solid colours tell a cut from a squeeze: a picture squeezed into the fill
    // would bring its blue half along.
    writePng(halves(16, 16, {255, 0, 0, 255}, {0, 0, 255, 255}), tmp.path() / "two.png");
    addSprite("T/Half", "half.png");
    addSprite("T/Two", "two.png");
    w.loadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "Tinted", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "sizeDelta": [32, 32]}, {"type": "Image", "sprite": "T/Half", "color": [0, 1, 0, 1]}]},
        {"name": "Half Full", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "anchoredPosition": [0, 32], "sizeDelta": [32, 32]},
          {"type": "Image", "sprite": "T/Two", "imageType": "Filled"}]},
        {"name": "See Through", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "anchoredPosition": [32, 0], "sizeDelta": [32, 32]},
          {"type": "Image", "sprite": "T/Two", "color": [1, 1, 1, 0.5]}]}
      ]}]})");
    // Half of the 32-pixel width is filled, so columns 0 to 15 show the picture's left half and
    // columns 16 to 31 stay black.
    w.get("Canvas/Half Full").getComponent<engine::Image>()->setFillAmount(0.5f);
    frontend::SpriteTextures pictures(tmp.path());
    frontend::TextTextures texts;
    frontend::UiPass pass(pictures, texts);
    std::string error;
    ASSERT_TRUE(pass.init(error)) << error;
    const PngImage im = draw(pass);

    // Each image covers a 32-pixel quarter of the screen, with its picture's halves meeting at the
    // middle. Samples at 8 and 24 from its left edge therefore sit in the centre of each half,
    // clear of any filtering at the seam.
    expectRgb(pixel(im, 8, 16), 0, 255, 0);   // white picture tinted green
    expectRgb(pixel(im, 24, 16), 0, 0, 0);    // its transparent half lets the black through
    expectRgb(pixel(im, 8, 48), 255, 0, 0);   // the filled half shows the picture's left, red
    expectRgb(pixel(im, 24, 48), 0, 0, 0);    // and nothing past the fill (no squeezed blue)
    // Half of 255 is 127.5, and expectRgb allows a difference of 3, so rounding either way passes.
    expectRgb(pixel(im, 40, 16), 128, 0, 0);  // half the colour's alpha: half red over black
    expectRgb(pixel(im, 56, 16), 0, 0, 128);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST_F(SpriteDrawing, EachFileIsReadOnceAndABadOneIsOneErrorLineAndAFlatColour) {
    writePng(halves(8, 8, {255, 0, 0, 255}, {255, 0, 0, 255}), tmp.path() / "red.png");
    std::ofstream(tmp.path() / "broken.png") << "\x89PNG but no more";
    addSprite("T/Red", "red.png");
    addSprite("T/Also Red", "red.png");
    addSprite("T/Broken", "broken.png");
    addSprite("T/Missing", "missing.png");
    {
        // This cache lives in its own block, so its textures and read count are gone before the
        // drawing part makes another.
        SpriteTextures textures(tmp.path());
        auto red = w.rt().resources().load<engine::Sprite>("T/Red");
        auto alsoRed = w.rt().resources().load<engine::Sprite>("T/Also Red");
        // The first request reads the file; the later ones, for the second sprite and for this one
        // again, must leave the count at 1.
        const GLuint id = textures.textureOf(red.get());
        EXPECT_NE(id, 0u);
        EXPECT_EQ(textures.textureOf(alsoRed.get()), id) << "two sprites naming one file share its texture";
        EXPECT_EQ(textures.textureOf(red.get()), id);
        EXPECT_EQ(textures.filesRead(), 1u);
        // Texture 0 is the answer for having no picture, both for a null sprite and for one
        // without a file, and neither counts as a read.
        EXPECT_EQ(textures.textureOf(nullptr), 0u);
        engine::Sprite plain;
        EXPECT_EQ(textures.textureOf(&plain), 0u) << "a sprite without a file has no texture";
        EXPECT_EQ(textures.filesRead(), 1u);
    }
    w.loadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "Broken", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
          "sizeDelta": [0, 0]}, {"type": "Image", "sprite": "T/Broken", "color": [0, 0, 1, 1]}]},
        {"name": "Missing", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0]}, {"type": "Image", "sprite": "T/Missing", "color": [0, 1, 0, 1]}]}
      ]}]})");
    frontend::SpriteTextures pictures(tmp.path());
    frontend::TextTextures texts;
    frontend::UiPass pass(pictures, texts);
    std::string error;
    ASSERT_TRUE(pass.init(error)) << error;
    // Drops whatever was logged while loading and setting up, so the count below covers the two
    // draws alone.
    w.log().clear();
    // The first draw meets both bad files and reports them; the second must stay quiet, as
    // reporting on each draw would give four lines.
    draw(pass);
    const PngImage im = draw(pass);
    // The two images split the screen at x = 32, so these points are the middle of each, showing
    // the image's own colour in place of the picture.
    expectRgb(pixel(im, 16, 32), 0, 0, 255);
    expectRgb(pixel(im, 48, 32), 0, 255, 0);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 2) << "one line per bad file, however often it is drawn";
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "broken.png"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "missing.png"));
}
