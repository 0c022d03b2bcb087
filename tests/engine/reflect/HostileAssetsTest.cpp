// Scenes, templates and string tables from hostile asset folders: a number that overflows, a
// name too long for the file system, children nested without end, links that loop. Each ends in
// an error line naming the file and what is wrong; what loaded before stays; nothing throws.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "../store/StoreTestFolder.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/object/Scene.hpp"
#include "engine/reflect/ObjectReader.hpp"
#include "engine/reflect/Resources.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Feeds broken files, links and data to the template, scene and string-table loaders and checks
// that each failure comes back as a null, a false or a lower count plus an error line. Small
// builders make the JSON text, the fixture writes it into a temporary assets folder and collects
// the log, and each test then searches that log for a file name and a reason. Several tests also
// load something valid from the same place, to show that the refusal stays with the bad input.
const std::string kLongName(300, 'x');

// {"name": "L0", "children": [{"name": "L1", "children": [...]}]}, `levels` objects deep.
std::string nestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"name\": \"L" + std::to_string(i) + "\", \"children\": [";
    text += "{\"name\": \"Leaf\"}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}
// Adds one JSON level around the object; sceneOf adds two, an object and an array. The argument is
// pasted in as text and not checked, so a caller can pass something that isn't an object at all.
std::string templateOf(const std::string& object) { return R"({"kind": "template", "object": )" + object + "}"; }
std::string sceneOf(const std::string& object) { return R"({"objects": [)" + object + "]}"; }

class HostileAssets : public ::testing::Test {
protected:
    // The members are built before this body runs, so folder_ already has its path when root() is
    // called.
    HostileAssets() {
        fs::create_directories(root() / "resources");
        fs::create_directories(root() / "scenes");
        fs::create_directories(root() / "localization" / "en");
    }
    fs::path root() const { return folder_.path(); }
    void write(const fs::path& relative, const std::string& text) const {
        fs::create_directories((root() / relative).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a test loads it. Binary mode keeps the bytes as given, which the tests that
        // expect an exact column rely on.
        std::ofstream(root() / relative, std::ios::binary) << text;
    }
    // Both pieces must stand in the same error line; a name in one line and its reason in another
    // don't count.
    bool logged(const std::string& a, const std::string& b) const {
        for (auto& line : log_.lines())
            if (line.level == LogLevel::Error && line.text.find(a) != std::string::npos &&
                line.text.find(b) != std::string::npos)
                return true;
        return false;
    }
    // Failure output only. It takes lines of every level, not just errors, and cuts each to 300
    // characters because some cases have very long names or data.
    std::string errors() const {
        std::string out;
        for (auto& line : log_.lines()) out += line.text.substr(0, 300) + "\n";
        return out;
    }

    engine::testing::StoreTestFolder folder_;
    LogCapture log_;
};

struct TemplateCase {
    // Serves as the file's name without ".json", as the path given to loadTemplate and as the
    // trace label.
    const char* name;
    std::string text;
    const char* fragment;
};

}  // namespace

// The cases fail at different stages. 1e400 is beyond a double, so parsing stops; 1e300 parses as
// a double but is far beyond a float or an integer, so the field refuses it. DeepChildren has 267
// objects, about 534 JSON levels, which stays under the parser's 1024 and so reaches the object
// reader's limit of 256.
TEST_F(HostileAssets, BrokenTemplateFilesEndInAnErrorNamingFileAndReason) {
    const std::vector<TemplateCase> cases = {
        {"Overflow", templateOf(R"({"name": "A", "position": [0, 1e400, 0]})"), "number overflow parsing '1e400'"},
        {"Huge", templateOf(R"({"name": "A", "position": [0, 1e300, 0]})"), "position: a number out of range"},
        {"Layer", templateOf(R"({"name": "A", "layer": 1e300})"), "layer: a number out of range"},
        {"DeepJson", templateOf(std::string(5000, '[') + std::string(5000, ']')), "nested deeper than 1024 levels"},
        {"DeepChildren", templateOf(nestedObjects(ObjectReader::kMaxDepth + 10)),
         "children: children nested deeper than 256 levels"},
    };
    Resources resources(root() / "resources");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(fs::path("resources") / (std::string(c.name) + ".json"), c.text);
        EXPECT_EQ(resources.loadTemplate(c.name), nullptr);
        EXPECT_TRUE(logged(std::string(c.name) + ".json", c.fragment)) << errors();
    }
    // 255 wrappers and the Leaf make exactly 256 objects, the deepest chain that is accepted.
    write("resources/Fine.json", templateOf(nestedObjects(ObjectReader::kMaxDepth - 1)));
    EXPECT_NE(resources.loadTemplate("Fine"), nullptr) << "256 levels are within the limit\n" << errors();
}

// Asks exists, loadTemplate and loadAny the same bad paths, since each has to turn the file
// system's failure into a plain no. The expected reasons are the system's own error texts.
TEST_F(HostileAssets, OverLongNamesAndLinkLoopsInResourcePathsAreErrorsNotExceptions) {
    // A link's relative target is resolved from the folder that holds the link, so Loop leads back
    // to resources itself, while Self.json names itself and never reaches a file.
    fs::create_directory_symlink(".", root() / "resources" / "Loop");
    fs::create_symlink("Self.json", root() / "resources" / "Self.json");
    write("resources/Item.json", templateOf(R"({"name": "Item"})"));
    std::string loopPath;
    // Fifty passes through Loop is more than the 40 links Linux follows in one path. The single
    // pass in "Loop/Item" further down stays within it and reaches Item.json.
    for (int i = 0; i < 50; ++i) loopPath += "Loop/";
    Resources resources(root() / "resources");
    const std::vector<std::pair<std::string, const char*>> cases = {
        {kLongName, "File name too long"},
        {kLongName + "/Item", "File name too long"},
        {loopPath + "Item", "Too many levels of symbolic links"},
        {"Self", "Too many levels of symbolic links"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.substr(0, 60));
        EXPECT_FALSE(resources.exists(path));
        EXPECT_EQ(resources.loadTemplate(path), nullptr);
        EXPECT_FALSE(resources.loadAny(path));
        EXPECT_TRUE(logged("cannot be read", reason)) << errors();
    }
    EXPECT_NE(resources.loadTemplate("Loop/Item"), nullptr) << "a link that resolves is followed";
    // Without this the Self.json error from the cases above would satisfy the last check, and the
    // folder listing would prove nothing.
    log_.clear();
    // An empty path lists the root folder. Item appears once although Loop leads to the same
    // folder again, and the unreadable Self.json is reported without costing the rest of the list.
    const std::vector<SceneObject*> listed = resources.loadTemplateFolder("");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->name(), "Item");
    EXPECT_TRUE(logged("Self.json", "Too many levels of symbolic links")) << errors();
}

TEST_F(HostileAssets, TemplatesPlacedInsideTemplatesStopAtTheirNestingLimit) {
    Resources resources(root() / "resources");
    // Four more than the limit: with the 16 named in the message, the chain runs from T/0 to T/19.
    const int chain = static_cast<int>(Resources::kMaxTemplateNesting) + 4;
    for (int i = 0; i < chain; ++i) {
        // Each template places the next one as its child, and the last has none, so the chain ends
        // without a cycle and only its length can be at fault.
        std::string child = i + 1 < chain ? R"(, "children": [{"template": "T/)" + std::to_string(i + 1) + "\"}]" : "";
        resources.addJson("T/" + std::to_string(i),
                          Json::parse(templateOf(R"({"name": "T)" + std::to_string(i) + "\"" + child + "}")));
    }
    EXPECT_EQ(resources.loadTemplate("T/0"), nullptr);
    EXPECT_TRUE(logged("templates placed inside templates", "more than 16 deep")) << errors();
    // T/8 to T/19 is 12 templates, within the limit. It is also part of the chain just refused, so
    // the failure of T/0 must not stick to the templates below it.
    EXPECT_NE(resources.loadTemplate("T/8"), nullptr) << "a shorter chain loads";
}

TEST_F(HostileAssets, SceneLookupRefusesHostileNamesAndFilesAndKeepsTheSceneThatRuns) {
    write("scenes/Start.json", sceneOf(R"({"name": "Keeper"})"));
    write("scenes/Overflow.json", sceneOf(R"({"name": "A", "scale": [1e400, 1, 1]})"));
    // The text is parsed in full before objects are read from it, so the parser's limit of 1024 is
    // what this file hits, not the limit of 256 on children.
    write("scenes/Deep.json", sceneOf(nestedObjects(100000)));
    fs::create_symlink("Loop.json", root() / "scenes" / "Loop.json");
    RuntimeConfig config;
    config.assetsDir = root();
    Runtime rt(std::move(config));
    ASSERT_TRUE(rt.loadSceneNow("Start")) << errors();
    // The columns follow from the text. In Overflow.json, 42 is the last digit of 1e400. In
    // Deep.json the scene wrapper opens 2 brackets and L0 to L510 open 1022 more, in 15233
    // characters; the brace of L511 at 15234 is the 1025th. Changing the spacing in sceneOf or
    // nestedObjects moves these numbers.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {kLongName, "File name too long"},
        {"Overflow", "Overflow.json:1:42: number overflow parsing '1e400'"},
        {"Deep", "Deep.json:1:15234: nested deeper than 1024 levels"},
        {"Loop", "Too many levels of symbolic links"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name.substr(0, 40));
        // Cleared for each case, so the error found belongs to this name.
        log_.clear();
        EXPECT_FALSE(rt.loadSceneNow(name));
        EXPECT_TRUE(logged("scenes/", reason)) << errors();
        EXPECT_EQ(rt.activeSceneName(), "Start") << "a scene that can't be read replaces nothing";
        EXPECT_NE(rt.findByPath("Keeper"), nullptr);
    }
}

// Tests both sides of the limit: 255 wrappers plus the Leaf give 256 objects and load, one more
// gives 257 and fails. The last argument is the name that errors carry, as there is no file here.
TEST_F(HostileAssets, ObjectsNestedBeyondTheLimitInSceneDataAreAnError) {
    RuntimeConfig config;
    config.assetsDir = root();
    Runtime rt(std::move(config));
    EXPECT_TRUE(
        rt.loadSceneFromJson("Within", Json::parse(sceneOf(nestedObjects(ObjectReader::kMaxDepth - 1))), "within.json"))
        << errors();
    EXPECT_FALSE(
        rt.loadSceneFromJson("Beyond", Json::parse(sceneOf(nestedObjects(ObjectReader::kMaxDepth))), "beyond.json"));
    EXPECT_TRUE(logged("beyond.json", "children nested deeper than 256 levels")) << errors();
}

TEST_F(HostileAssets, NumbersAFieldCannotHoldAreRefusedInDataFromCode) {
    RuntimeConfig config;
    config.assetsDir = root();
    Runtime rt(std::move(config));
    const double inf = std::numeric_limits<double>::infinity();
    Json scene = Json::parse(sceneOf(R"({"name": "A"})"));
    // JSON text has no way to write infinity, so it is put into the parsed value. This gets past
    // the parser and leaves the field's own range check as the one that must refuse it.
    scene["objects"][0]["position"] = Json::array({0, inf, 0});
    EXPECT_FALSE(rt.loadSceneFromJson("Inf", scene, "inf.json"));
    EXPECT_TRUE(logged("inf.json", "position: a number out of range")) << errors();
}

TEST_F(HostileAssets, StringTableWalkSurvivesLoopsAndBadTablesAndLoadsTheGoodOnes) {
    write("localization/en/UI.json", R"({"kind": "strings", "table": "UI", "locale": "en", "entries": {"ok": "OK"}})");
    // Names the same table and locale as the good file, so its failure must not take the entries
    // of UI.json with it. Column 73 in the check below is the last digit of 1e400.
    write("localization/en/Bad.json", R"({"kind": "strings", "table": "UI", "locale": "en", "entries": {"n": 1e400}})");
    fs::create_symlink("Self.json", root() / "localization" / "en" / "Self.json");
    // Up leads from en back to localization, so a walk that followed it would meet UI.json again
    // as en/Up/en/UI.json, and so on without end. Round leads only to itself.
    fs::create_directory_symlink("..", root() / "localization" / "en" / "Up");
    fs::create_directory_symlink("Round", root() / "localization" / "Round");
    Localization localization(root() / "localization");
    // One table is counted: UI.json a single time, with Bad.json and the links adding nothing.
    EXPECT_EQ(localization.loadFolder(root() / "localization"), 1);
    EXPECT_TRUE(localization.hasEntry("UI", "ok"));
    EXPECT_TRUE(logged("Bad.json:1:73:", "number overflow")) << errors();
    EXPECT_TRUE(logged("Self.json", "Too many levels of symbolic links")) << errors();
}
