// One reset of the state the game keeps for the whole process, and a check that every static
// the game declares is in it, so a new one can't leak from one test into the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/shell/ProcessState.hpp"
#include "game/shell/ZelkAudioControl.hpp"
#include "support/TestWorld.hpp"

namespace {

namespace fs = std::filesystem;
using namespace Quorvath;

std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kSourceRoot = fs::path(QUORVATH_ASSETS_DIR).parent_path();

}  // namespace

TEST(ProcessState, ResetPutsBackTheRunStateTheHandlesAndTheVolumesOfAFreshLaunch) {
    testing_support::TestWorld w;
    engine::SceneObject& o = w.rt().createObject("Holder");
    AdsManager::Instance = o.addComponent<AdsManager>();
    MissionsDB::instance = o.addComponent<MissionsDB>();
    ZelkCar::gameController = o.addComponent<ZelkGameController>();
    Gen::theme = 2;
    Gen::carName = "SportCoupe_0";
    Gen::gamePlayCounter = 5;
    ZelkAudioControl::currentMusicVolume = 0;
    ZelkAudioControl::currentSoundVolume = 0;

    process_state::reset();

    EXPECT_FALSE(AdsManager::Instance) << "a handle to a living object is let go too";
    EXPECT_FALSE(MissionsDB::instance);
    EXPECT_FALSE(ZelkCar::gameController);
    EXPECT_EQ(Gen::theme, 0);
    EXPECT_EQ(Gen::carName, "OldHondaCivic_0");
    EXPECT_EQ(Gen::gamePlayCounter, 0);
    EXPECT_EQ(ZelkAudioControl::currentMusicVolume, 1);
    EXPECT_EQ(ZelkAudioControl::currentSoundVolume, 1);
}

// Every static field a game header declares (`static inline T name` or `static Ref<T> name`)
// is reset: Gen's through its table, the others by name in ProcessState.cpp.
TEST(ProcessState, EveryStaticTheGameDeclaresIsReset) {
    const std::string reset = textOf(kSourceRoot / "game/shell/ProcessState.cpp");
    const std::regex field(R"(^\s*static\s+(?:inline\s+)?(?!constexpr|const\b)[\w:<>, ]+?\s+(\w+)\s*(?:=[^;]*)?;)");
    const std::regex className(R"(^(?:class|struct)\s+(\w+))");
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "game")) {
        if (entry.path().extension() != ".hpp") continue;
        std::ifstream in(entry.path());
        std::string line, owner;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, className)) owner = m[1];
            if (line.find('(') != std::string::npos || !std::regex_search(line, m, field)) continue;
            ++seen;
            const std::string name = owner + "::" + std::string(m[1]);
            SCOPED_TRACE(entry.path().string() + ": " + name);
            if (owner == "Gen")
                EXPECT_TRUE(Gen::readField(m[1]).has_value()) << "a Gen field outside its table is never reset";
            else EXPECT_NE(reset.find(name + " = "), std::string::npos) << "add it to process_state::reset";
        }
    }
    EXPECT_GT(seen, 40) << "the scan found the game's statics";
}
