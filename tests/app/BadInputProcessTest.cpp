// Hostile files through the real binary: what the run can't do without (the scenario, the scene
// to start in) ends it with an error line naming the file and exit status 1; what it can (a
// broken template, string table or linked folder) costs one error line and the game plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScenarioProcessTest.hpp"

#include "engine/base/Json.hpp"

using app_tests::ProcessResult;
using app_tests::ScenarioProcessTest;
using engine::Json;
namespace fs = std::filesystem;

namespace {

struct BadInputProcess : ScenarioProcessTest {
    // A copy of the fixture assets that a test may spoil.
    fs::path spoiltAssets() {
        // Tests write broken files and links into this copy, so the fixture folder the other tests
        // read stays as it is.
        const fs::path assets = tmp_.fresh("assets");
        fs::copy(fixtureAssets(), assets, fs::copy_options::recursive);
        // The link test puts its links in this folder; the call does nothing if the copy already
        // has it.
        fs::create_directories(assets / "localization" / "en");
        return assets;
    }
    ProcessResult runHeadless(const fs::path& assets, const std::string& scene) {
        return app_tests::QuorvathProcess::run({"--assets", assets.string(), "--data-dir", tmp_.fresh("data").string(),
                                                "--scene", scene, "--seconds", "0.5"});
    }
    static void expectExitOne(const ProcessResult& r, const std::string& fragment) {
        EXPECT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.exitCode, 1) << r.describe();
        EXPECT_NE(r.err.find(fragment), std::string::npos) << r.describe();
    }
};

// {"name": "L0", "children": [{"name": "L1", "children": [...]}]}
std::string nestedObjects(int levels) {
    // Built in a loop, not by recursion, so 100000 levels take no stack here. Two levels give L0
    // holding L1 holding Leaf, followed by two closing pairs.
    std::string text;
    // A level such as L99999 takes 32 characters to open and 2 to close, so 40 for each level
    // covers the whole text without regrowth.
    text.reserve(static_cast<size_t>(levels) * 40);
    for (int i = 0; i < levels; ++i) text += "{\"name\": \"L" + std::to_string(i) + "\", \"children\": [";
    text += "{\"name\": \"Leaf\"}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

}  // namespace

TEST_F(BadInputProcess, AScenarioWithANumberThatOverflowsEndsWithItsLineAndColumn) {
    ProcessResult r = runScenario("{\"scene\": \"Fixture\", \"steps\": [\n  {\"run\": 1e400}\n]}");
    expectExitOne(r, "number overflow parsing '1e400'");
    auto errors = r.withKey("error");
    ASSERT_EQ(errors.size(), 1u) << r.describe();
    EXPECT_EQ(errors[0]["error"]["line"], 2) << errors[0];
    // On the second line the number starts at column 11, after two spaces and the key; its five
    // characters end at column 15, which is the one reported.
    EXPECT_EQ(errors[0]["error"]["column"], 15) << errors[0];
    EXPECT_TRUE(r.withKey("done").empty());
}

TEST_F(BadInputProcess, ASceneNameTooLongForTheFileSystemEndsTheRun) {
    // 300 bytes is over the 255 that common Linux file systems allow for one file name. The name
    // is tried by flag alone, in the scenario, and by flag beside a scenario without a scene.
    const std::string name(300, 's');
    expectExitOne(runHeadless(fixtureAssets(), name), "File name too long");
    ProcessResult r = runScenario(R"({"scene": ")" + name + R"(", "steps": [{"run": 1}]})");
    expectExitOne(r, "File name too long");
    ProcessResult viaFlag = runScenario(R"({"steps": [{"run": 1}]})", {"--scene", name});
    expectExitOne(viaFlag, "File name too long");
}

TEST_F(BadInputProcess, ASceneWithChildrenNestedWithoutEndEndsTheRun) {
    const fs::path assets = spoiltAssets();
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the game is started.
    std::ofstream(assets / "scenes" / "Deep.json") << R"({"objects": [)" << nestedObjects(100000) << "]}";
    std::ofstream(assets / "scenes" / "Deepish.json") << R"({"objects": [)" << nestedObjects(300) << "]}";
    // Each object opens two levels, a brace and a bracket, on top of two for the root. L0 to L510
    // thus reach 1024, and the brace of L511 is one too many. Before it stand 13 characters of
    // root, 10 levels of 28, 90 of 29 and 411 of 30, 15233 in all, so it sits at column 15234.
    expectExitOne(runHeadless(assets, "Deep"), "Deep.json:1:15234: nested deeper than 1024 levels");
    // 300 objects make only about 600 levels of JSON, which the parser accepts, so this file gets
    // as far as the separate limit on nested children.
    expectExitOne(runHeadless(assets, "Deepish"), "children nested deeper than 256 levels");
}

TEST_F(BadInputProcess, LinkLoopsInTheAssetsCostAnErrorLineAndTheGamePlaysOn) {
    const fs::path assets = spoiltAssets();
    // Link targets are relative to the folder holding the link: Up leads from en back to
    // localization, and Loop leads to resources itself, so a walk that followed them would never
    // end. Self.json points at itself and cannot be opened at all.
    fs::create_directory_symlink("..", assets / "localization" / "en" / "Up");
    fs::create_symlink("Self.json", assets / "localization" / "en" / "Self.json");
    fs::create_directory_symlink(".", assets / "resources" / "Loop");
    fs::create_symlink("Self.json", assets / "resources" / "Props" / "Self.json");
    fs::create_symlink("Loop.json", assets / "scenes" / "Loop.json");

    ProcessResult plays = runHeadless(assets, "Fixture");
    EXPECT_TRUE(plays.exited) << plays.describe();
    EXPECT_EQ(plays.exitCode, 0) << plays.describe();
    EXPECT_NE(plays.err.find("Self.json: cannot be read: Too many levels of symbolic links"), std::string::npos)
        << plays.describe();
    ASSERT_FALSE(plays.lines.empty());
    // A match at position 0 means the line starts with this text; a summary as the last line shows
    // that the run reached its end.
    EXPECT_EQ(plays.lines.back().rfind("summary:", 0), 0u) << plays.describe();

    // The same kind of link is fatal when it is the scene to start in.
    expectExitOne(runHeadless(assets, "Loop"), "Loop.json: cannot be read: Too many levels of symbolic links");
}

TEST_F(BadInputProcess, AScenarioThatIsNoRegularFileIsRefusedWithoutWaiting) {
    const fs::path fifo = tmp_.path() / "scenario.fifo";
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a game that simply opened it would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    expectExitOne(runFile(fifo.string()), "it is a FIFO, not a regular file");
    expectExitOne(runFile(tmp_.path().string()), "it is a folder, not a regular file");
}
