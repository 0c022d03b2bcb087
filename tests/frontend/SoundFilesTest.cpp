// The clip sounds under assets/: every file a clip names reads as samples as long as the clip.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Json.hpp"
#include "frontend/SoundOutput.hpp"

TEST(SoundFiles, EveryFileAClipNamesLoadsAtTheClipsLength) {
    const std::filesystem::path assets = QUORVATH_ASSETS_DIR;
    int named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "resources")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const engine::Json j = engine::Json::parse(in, nullptr, false);
        if (!j.is_object() || j.value("kind", "") != "audio" || !j.contains("file")) continue;
        SCOPED_TRACE(entry.path().string());
        ++named;
        const auto samples = frontend::SoundOutput::load(assets / j.at("file").get<std::string>());
        ASSERT_NE(samples, nullptr);
        const double seconds = static_cast<double>(samples->size()) / frontend::SoundOutput::kRate;
        EXPECT_NEAR(seconds, j.at("length").get<double>(), 0.05);
        float peak = 0;
        for (float s : *samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << "the file is silent";
    }
    EXPECT_GE(named, 5) << "engine hum, crash, coin, cash register and game over at least";
}

TEST(SoundFiles, AFileThatIsMissingOrNotASoundGivesNothing) {
    EXPECT_EQ(frontend::SoundOutput::load("/nonexistent/sound.wav"), nullptr);
    EXPECT_EQ(frontend::SoundOutput::load(std::filesystem::path(QUORVATH_ASSETS_DIR) / "scenes" / "Boot.json"), nullptr);
}
