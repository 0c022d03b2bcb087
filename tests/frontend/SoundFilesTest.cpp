// The clip sounds under assets/: every file a clip names reads as samples as long as the clip.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>

#include "FileResources.hpp"
#include "engine/base/Log.hpp"
#include "frontend/SoundOutput.hpp"

TEST(SoundFiles, EveryFileAClipNamesLoadsAtTheClipsLength) {
    const auto clips = testing_support::resourcesNamingFiles("audio");
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.json.string());
        const auto samples = frontend::SoundOutput::load(clip.file);
        // Fatal, because the samples are dereferenced right below; the trace above names the
        // clip's data file.
        ASSERT_NE(samples, nullptr);
        // Dividing the sample count by the rate counts one sample per moment, so a file loaded
        // with interleaved channels would come out too long here.
        const double seconds = static_cast<double>(samples->size()) / frontend::SoundOutput::kRate;
        EXPECT_NEAR(seconds, clip.data.at("length").get<double>(), 0.05);
        float peak = 0;
        // The magnitude is taken so that swings below zero count towards the peak too.
        for (float s : *samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << "the file is silent";
    }
    // The loop passes when it has nothing to check, so this lower bound catches a search that
    // finds no clips.
    EXPECT_GE(clips.size(), 5u) << "engine hum, crash, coin, cash register and game over at least";
}

TEST(SoundFiles, AFileThatIsMissingOrNotASoundGivesNothing) {
    EXPECT_EQ(frontend::SoundOutput::load("/nonexistent/sound.wav"), nullptr);
    // This file exists and can be read but holds JSON, so the refusal has to come from its
    // contents.
    EXPECT_EQ(frontend::SoundOutput::load(std::filesystem::path(QUORVATH_ASSETS_DIR) / "scenes" / "Boot.json"),
              nullptr);
}

TEST(SoundFiles, WhatIsNotARegularFileIsRefusedWithOneErrorLineAndNeverOpened) {
    // mkdtemp writes the chosen name over the X's, so it needs a writable string, which afterwards
    // holds the real folder.
    std::string name = (std::filesystem::temp_directory_path() / "quorvath-sounds-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    const std::filesystem::path dir = name;
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);  // opening it would wait for a writer
    std::filesystem::create_directory(dir / "folder.wav");
    std::ofstream(dir / "text.wav") << "RIFF but no sound";
    // The link is expected to fail as a FIFO, so the check must follow it to its target.
    std::filesystem::create_symlink(dir / "pipe.wav", dir / "link.wav");
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case c : {Case{"pipe.wav", "FIFO"}, Case{"link.wav", "FIFO"}, Case{"folder.wav", "folder"},
                         Case{"missing.wav", "missing.wav"}, Case{"text.wav", "text.wav"}}) {
        SCOPED_TRACE(c.file);
        // Each case has its own capture, so the single error line counted below belongs to this
        // load.
        engine::LogCapture log;
        EXPECT_EQ(frontend::SoundOutput::load(dir / c.file), nullptr);
        ASSERT_EQ(log.count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.reason)) << log.lines()[0].text;
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "silent")) << log.lines()[0].text;
    }
    std::filesystem::remove_all(dir);
}
