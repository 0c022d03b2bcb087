// Every data file under assets/ loads without a single error line.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/JsonFile.hpp"
#include "engine/reflect/Resources.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;
using namespace engine;
using testing_support::TestWorld;

namespace {
std::vector<fs::path> jsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}
const fs::path kAssets = QUORVATH_ASSETS_DIR;
}  // namespace

TEST(Assets, EveryFileIsWellFormedJson) {
    for (auto& f : jsonFiles(kAssets)) {
        std::string err;
        EXPECT_TRUE(readJsonFile(f, err).has_value()) << err;
    }
}

TEST(Assets, EveryResourceLoads) {
    TestWorld w;
    const fs::path root = kAssets / "resources";
    for (auto& f : jsonFiles(root)) {
        std::string path = fs::relative(f, root).replace_extension().generic_string();
        w.log().clear();
        EXPECT_TRUE(w.rt().resources().loadAny(path)) << path;
        EXPECT_EQ(w.log().count(LogLevel::Error), 0) << path;
    }
}

TEST(Assets, EverySceneLoadsAndRunsAFrameWithoutErrors) {
    for (auto& f : jsonFiles(kAssets / "scenes")) {
        TestWorld w;
        const std::string name = f.stem().string();
        EXPECT_TRUE(w.loadAssetsScene(name)) << name;
        w.step(2);
        for (auto& l : w.log().lines())
            EXPECT_NE(l.level, LogLevel::Error) << name << ": " << l.text;
    }
}
