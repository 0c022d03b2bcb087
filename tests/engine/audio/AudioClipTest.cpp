// Audio clips as resources: name and length from data, clear errors for broken or missing ones.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/base/Json.hpp"
#include "engine/reflect/Resources.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

// Loads audio clips from JSON held in the resource store and checks the fields read from it. Good
// data gives a clip named after the last part of its path, while missing or malformed data gives a
// null pointer and an error in the log. A clip may also name a sound file, which has to lie inside
// the assets folder.
TEST(AudioClip, LoadsByPathWithItsFileNameAndLength) {
    TestWorld w;
    w.rt().resources().addJson("Sounds/Cash Register", Json{{"kind", "audio"}, {"length", 1.5}});
    auto clip = w.rt().resources().load<AudioClip>("Sounds/Cash Register");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Cash Register");
    EXPECT_EQ(clip->length, 1.5f);
    // Comparing the pointers shows that a second load hands back the same clip object.
    EXPECT_EQ(clip, w.rt().resources().load<AudioClip>("Sounds/Cash Register")) << "loaded once";
    EXPECT_TRUE(w.rt().resources().loadAny("Sounds/Cash Register")) << "the kind is registered";
}

TEST(AudioClip, MissingClipLogsAnErrorAndGivesNothing) {
    TestWorld w;
    EXPECT_EQ(w.rt().resources().load<AudioClip>("Sounds/No Such Sound"), nullptr);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Sounds/No Such Sound"));
}

TEST(AudioClip, BrokenDataIsRefusedWithTheFieldNamed) {
    struct Case {
        Json data;
        const char* field;
    };
    // In turn: a negative length, a length that is not a number, a field the format does not know,
    // and no length at all.
    const Case cases[] = {
        {Json{{"kind", "audio"}, {"length", -1}}, "length"},
        {Json{{"kind", "audio"}, {"length", "long"}}, "length"},
        {Json{{"kind", "audio"}, {"length", 1}, {"volume", 1}}, "volume"},
        {Json{{"kind", "audio"}}, "length"},
    };
    int i = 0;
    for (auto& c : cases) {
        // A new world for each case starts with an empty log, so the error found belongs to this
        // case.
        TestWorld w;
        const std::string path = "Sounds/Broken" + std::to_string(i++);
        w.rt().resources().addJson(path, c.data);
        EXPECT_EQ(w.rt().resources().load<AudioClip>(path), nullptr) << c.data.dump();
        EXPECT_TRUE(w.log().contains(LogLevel::Error, c.field)) << c.data.dump();
    }
}

TEST(AudioClip, NamesASoundFileInsideTheAssetsFolderOrNone) {
    TestWorld w;
    w.rt().resources().addJson("Sounds/Coin", Json{{"kind", "audio"}, {"length", 0.2}, {"file", "sounds/Coin.wav"}});
    w.rt().resources().addJson("Sounds/Quiet", Json{{"kind", "audio"}, {"length", 0.2}});
    EXPECT_EQ(w.rt().resources().load<AudioClip>("Sounds/Coin")->file, "sounds/Coin.wav");
    EXPECT_EQ(w.rt().resources().load<AudioClip>("Sounds/Quiet")->file, "") << "a clip without a file stays silent";
    int i = 0;
    // One absolute path, one that climbs at once, and one that enters a folder first:
    // sounds/../../x.wav comes down to ../x.wav.
    for (const char* outside : {"/etc/passwd", "../../secret.wav", "sounds/../../x.wav"}) {
        SCOPED_TRACE(outside);
        const std::string path = "Sounds/Outside" + std::to_string(i++);
        w.rt().resources().addJson(path, Json{{"kind", "audio"}, {"length", 1}, {"file", outside}});
        auto clip = w.rt().resources().load<AudioClip>(path);
        // The clip may be refused or may load without its file; the outside path must not reach it
        // in either case, and the error is required in both.
        if (clip) {
            EXPECT_EQ(clip->file, "");
        }
        EXPECT_TRUE(w.log().contains(LogLevel::Error, "inside the assets folder"));
    }
}
