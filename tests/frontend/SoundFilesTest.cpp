// The clip sounds under assets/: every file a clip names reads as samples as long as the clip.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "FileResources.hpp"
#include "frontend/SoundOutput.hpp"

TEST(SoundFiles, EveryFileAClipNamesLoadsAtTheClipsLength) {
    const auto clips = testing_support::resourcesNamingFiles("audio");
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.json.string());
        const auto samples = frontend::SoundOutput::load(clip.file);
        ASSERT_NE(samples, nullptr);
        const double seconds = static_cast<double>(samples->size()) / frontend::SoundOutput::kRate;
        EXPECT_NEAR(seconds, clip.data.at("length").get<double>(), 0.05);
        float peak = 0;
        for (float s : *samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << "the file is silent";
    }
    EXPECT_GE(clips.size(), 5u) << "engine hum, crash, coin, cash register and game over at least";
}

TEST(SoundFiles, AFileThatIsMissingOrNotASoundGivesNothing) {
    EXPECT_EQ(frontend::SoundOutput::load("/nonexistent/sound.wav"), nullptr);
    EXPECT_EQ(frontend::SoundOutput::load(std::filesystem::path(QUORVATH_ASSETS_DIR) / "scenes" / "Boot.json"), nullptr);
}
