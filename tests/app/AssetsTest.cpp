// Every data file under assets/ loads without a single error line.
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetFiles.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/reflect/Resources.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;
using namespace engine;
using testing_support::TestWorld;

namespace {
const fs::path kAssets = testing_support::assetsDir();
using testing_support::assetJsonFiles;
}  // namespace

TEST(Assets, EveryFileIsWellFormedJson) {
    for (auto& f : assetJsonFiles(kAssets)) {
        std::string err;
        EXPECT_TRUE(readJsonFile(f, err).has_value()) << err;
    }
}

TEST(Assets, EveryResourceLoads) {
    TestWorld w;
    const fs::path root = kAssets / "resources";
    for (auto& f : assetJsonFiles(root)) {
        // The resource path is relative to the resources folder, with forward slashes and no
        // extension: resources/Props/Cone.json is loaded as Props/Cone.
        std::string path = fs::relative(f, root).replace_extension().generic_string();
        // One world serves all the files, so the log is emptied first; otherwise one bad file
        // would fail each file after it too.
        w.log().clear();
        EXPECT_TRUE(w.rt().resources().loadAny(path)) << path;
        EXPECT_EQ(w.log().count(LogLevel::Error), 0) << path;
    }
}

TEST(Assets, EverySceneLoadsAndRunsAFrameWithoutErrors) {
    for (auto& f : assetJsonFiles(kAssets / "scenes")) {
        // A new world for each scene keeps the objects and log lines of one out of the checks of
        // the next.
        TestWorld w;
        const std::string name = f.stem().string();
        EXPECT_TRUE(w.loadAssetsScene(name)) << name;
        w.step(2);
        for (auto& l : w.log().lines()) EXPECT_NE(l.level, LogLevel::Error) << name << ": " << l.text;
    }
}
