// The garage's driver tiles show their drivers: the figure on each tile wears the clothes and
// skin colours of the driver's model, as the car tiles wear their cars' paint.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/base/Json.hpp"
#include "frontend/PngImage.hpp"

namespace {

const std::string kAssets = QUORVATH_ASSETS_DIR;

engine::Json readJson(const std::string& relative) {
    std::ifstream in(kAssets + "/" + relative);
    EXPECT_TRUE(in) << relative;
    return in ? engine::Json::parse(in) : engine::Json{};
}

// The material's colour as the picture's bytes.
std::array<int, 3> materialColour(const std::string& material) {
    const engine::Json c = readJson("resources/Players/Materials/" + material + ".json")["colors"]["_Color"];
    return {static_cast<int>(std::lround(c[0].get<double>() * 255)),
            static_cast<int>(std::lround(c[1].get<double>() * 255)),
            static_cast<int>(std::lround(c[2].get<double>() * 255))};
}

void expectColourAt(const frontend::PngImage& im, float u, float v, std::array<int, 3> colour,
                    const std::string& what) {
    const std::uint8_t* p =
        im.at(static_cast<int>(u * static_cast<float>(im.width)), static_cast<int>(v * static_cast<float>(im.height)));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], colour[static_cast<size_t>(i)], 2) << what << " channel " << i;
}

}  // namespace

TEST(TileSprites, EveryDriverTileWearsItsModelsClothesAndSkin) {
    int drivers = 0;
    for (const char* name : {"Brena_0", "Dorrit_0", "Maro_0", "Monkey_0", "Pluvo_0", "Quilla_0", "Tocsin_0"}) {
        SCOPED_TRACE(name);
        const std::string file = readJson(std::string("resources/Players/Sprites/") + name + ".json")["file"];
        std::string error;
        const auto im = frontend::PngImage::read(kAssets + "/" + file, error);
        ASSERT_TRUE(im) << error;
        // The figure stands in the tile's middle: its head above, its body below the centre.
        expectColourAt(*im, 0.5f, 0.36f, materialColour(std::string(name) + " Skin"), "head");
        expectColourAt(*im, 0.5f, 0.74f, materialColour(std::string(name) + " Clothes"), "body");
        ++drivers;
    }
    EXPECT_EQ(drivers, 7);
}
