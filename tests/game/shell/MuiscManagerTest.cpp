// The theme music player: one per process across scene loads, the start sequence, restarting
// a clip and bad clip numbers.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Runtime.hpp"
#include "game/common/Gen.hpp"
#include "game/shell/MuiscManager.hpp"
#include "support/TestWorld.hpp"

using Quorvath::Gen;
using Quorvath::MuiscManager;
using testing_support::TestWorld;

namespace {

// The order of "clips" is the number ChangeMyMusic takes: 0 Desert, 1 Pink, 2 Candy. playOnAwake
// is off, so music heard after the first step was started by MuiscManager and not by the source
// itself.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Music", "tag": "Music", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false},
        {"type": "MuiscManager", "clips": ["Menu/Music/Desert", "Menu/Music/Pink", "Menu/Music/Candy"]}]},
    {"name": "Liveries", "components": [{"type": "ObjectsThemeChanger"}]}]})";

struct MusicPlayer : ::testing::Test {
    // Gives an empty string when the source is silent or has no clip, so a comparison with a path
    // fails plainly instead of following a null clip.
    static std::string playing(MuiscManager& m) {
        auto& s = *m.audioSource;
        return s.isPlaying() && s.clip ? s.clip->resourcePath : "";
    }
};

}  // namespace

TEST_F(MusicPlayer, OnePlayerForTheWholeProcessAcrossSceneLoads) {
    TestWorld w;
    w.loadJson(kMenu, "Main Menu");
    w.step();
    MuiscManager* first = MuiscManager::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(w.rt().isPersistent(first->object()));
    // Pink is not the clip the start picks under theme 0, so a player that began again after a
    // load would show up as Desert.
    first->ChangeMyMusic(1);
    w.run(1);
    // "Level 2" has no music object, so the player must survive without one; both menu loads bring
    // a second copy, which must be gone after one step.
    for (const char* scene : {"Level 2", "Main Menu", "Main Menu"}) {
        const bool menu = std::string(scene) == "Main Menu";
        w.loadJson(menu ? kMenu : R"({"objects": [{"name": "Race"}]})", scene);
        w.step();
        EXPECT_EQ(MuiscManager::instance.get(), first) << scene;
        EXPECT_EQ(w.rt().findObjectsOfType<MuiscManager>().size(), 1u) << "the second copy destroyed itself " << scene;
        EXPECT_EQ(playing(*first), "Menu/Music/Pink") << "the clip it was playing " << scene;
    }
    // One second ran before the loads and one step follows each of the three, so a restart would
    // leave the time far below 1.
    EXPECT_GT(first->audioSource->time(), 1.0f) << "never restarted by the loads";
}

TEST_F(MusicPlayer, FirstStartPlaysTheMusicOfTheThemeInForce) {
    for (int theme : {0, 1, 2}) {
        // Set ahead of the load, because the player chooses its first clip from the theme as it
        // starts. The new world in each round makes that start a first one; a surviving player
        // would keep its old clip.
        Gen::theme = theme;
        TestWorld w;
        w.loadJson(kMenu, "Main Menu");
        w.step();
        const char* names[] = {"Menu/Music/Desert", "Menu/Music/Pink", "Menu/Music/Candy"};
        EXPECT_EQ(playing(*MuiscManager::instance), names[theme]) << theme;
    }
}

TEST_F(MusicPlayer, ChangingToThePlayingClipRestartsIt) {
    TestWorld w;
    w.loadJson(kMenu, "Main Menu");
    w.step();
    MuiscManager& m = *MuiscManager::instance;
    w.run(2);
    EXPECT_GT(m.audioSource->time(), 1.5f);
    // Clip 0 is already playing. The time is read with no step in between, so it must be exactly 0
    // as soon as the call returns.
    m.ChangeMyMusic(0);
    EXPECT_EQ(m.audioSource->time(), 0);
    EXPECT_EQ(playing(m), "Menu/Music/Desert");
}

TEST_F(MusicPlayer, BadClipNumberWarnsAndKeepsTheMusic) {
    TestWorld w;
    w.loadJson(kMenu, "Main Menu");
    w.step();
    MuiscManager& m = *MuiscManager::instance;
    // The nearest numbers outside the valid range 0 to 2, one on each side.
    for (int bad : {-1, 3}) {
        m.ChangeMyMusic(bad);
        EXPECT_EQ(playing(m), "Menu/Music/Desert") << bad;
    }
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "No music clip 3"));
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}
