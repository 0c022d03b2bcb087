// The one JSON reader and the regular-file reader against hostile text and files: every case
// ends in an error naming the file and what is wrong, never in an exception or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "../store/StoreTestFolder.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/JsonNumber.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Feeds malformed text and awkward files to the JSON parser, the number conversions, the file
// reader and the folder walk. Parsing and reading return an empty optional and fill an error text,
// which the tests search for position and reason; the folder walk returns a list and reports
// trouble in the log. File tests work in a folder held by the fixture, where they build links,
// FIFOs and deep trees before reading them.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The temporary stream closes at the end of the statement, so the text is on disk when this
// returns.
void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

struct BadTextCase {
    std::string text;
    std::string fragment;  // of the error after "t.json:"
};

}  // namespace

TEST(JsonFile, EveryParserFailureIsAnErrorWithLineAndColumn) {
    // The columns can be counted: 1e400 ends at column 5, and text cut short is reported one past
    // its end, at column 8 for seven characters. In the last case 19 characters come before the
    // array and the object is itself one level, so bracket 1024 is level 1025 at column 19 + 1024
    // = 1043. Brackets inside the string do not count.
    const std::vector<BadTextCase> cases = {
        {"1e400", "t.json:1:5: number overflow parsing '1e400'"},
        {"{\"speed\":\n  -1e400}", "t.json:2:8: number overflow parsing '-1e400'"},
        {"[1, 2e999999999]", "number overflow"},
        {"{\"a\": 1", "t.json:1:8: parse error"},
        {"[1] trailing", "parse error"},
        {"\"\xff\"", "parse error"},
        {nested(kMaxJsonDepth + 1), "t.json:1:1025: nested deeper than 1024 levels"},
        {"{\"a\": " + nested(100000) + "}", "nested deeper than 1024 levels"},
        {"{\"s\": \"[[[[\", \"a\": " + nested(kMaxJsonDepth) + "}", "t.json:1:1043: nested deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_FALSE(parseJson(c.text, "t.json", error).has_value());
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << "the library's prefix is dropped: " << error;
    }
}

TEST(JsonFile, NumbersAndNestingUpToTheLimitsRead) {
    std::string error;
    auto deep = parseJson(nested(kMaxJsonDepth), "t.json", error);
    ASSERT_TRUE(deep.has_value()) << error;
    // A number too small for a double is accepted, unlike one too large, and the third value is
    // the largest a 64-bit unsigned integer holds.
    auto big = parseJson(R"({"a": 1e308, "b": -1e-400, "c": 18446744073709551615})", "t.json", error);
    ASSERT_TRUE(big.has_value()) << error;
    EXPECT_EQ((*big)["a"].get<double>(), 1e308);
    EXPECT_EQ((*big)["c"].get<std::uint64_t>(), 18446744073709551615u);
}

TEST(JsonNumber, ValuesATypeCannotHoldAreRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(finiteFloat(Json(2.5)), 2.5f);
    EXPECT_EQ(finiteFloat(Json(-7)), -7.0f);
    // 1e300 and -1e39 are fine as doubles but beyond a float's range of about 3.4e38. Text that
    // looks like a number is refused as well.
    for (const Json& j : {Json(1e300), Json(-1e39), Json(inf), Json(-inf), Json(std::nan("")), Json("1"), Json()})
        EXPECT_FALSE(finiteFloat(j).has_value()) << j;
    EXPECT_EQ(finiteDouble(Json(1e300)), 1e300);
    EXPECT_FALSE(finiteDouble(Json(inf)).has_value());
    EXPECT_EQ(intValue(Json(-2147483648LL)), std::numeric_limits<int>::min());
    // The first value is one above the largest int. Fractions and booleans are refused rather than
    // converted.
    for (const Json& j : {Json(2147483648LL), Json(18446744073709551615ULL), Json(1.5), Json(true)})
        EXPECT_FALSE(intValue(j).has_value()) << j;
    // The fraction is cut toward zero, so -3.9 gives -3, but the range still applies and 3e9 is
    // refused.
    EXPECT_EQ(truncatedInt(Json(-3.9)), -3);
    for (const Json& j : {Json(1e300), Json(inf), Json(3e9)}) EXPECT_FALSE(truncatedInt(j).has_value()) << j;
}

class HostileFiles : public ::testing::Test {
protected:
    fs::path at(const std::string& name) const { return folder_.path() / name; }
    // The error of reading `file` as JSON; fails the test if it reads.
    static std::string errorOf(const fs::path& file) {
        std::string error;
        EXPECT_FALSE(readJsonFile(file, error).has_value()) << file;
        return error;
    }

    engine::testing::StoreTestFolder folder_;
};

TEST_F(HostileFiles, SpecialAndBrokenFilesAreRefusedWithTheirReason) {
    fs::create_directory(at("folder.json"));
    // Opening a FIFO for reading normally blocks until a writer appears, so the reader has to
    // recognise it without waiting on it.
    ASSERT_EQ(::mkfifo(at("fifo.json").c_str(), 0600), 0);
    // The link names itself, so resolving it can never end.
    fs::create_symlink("loop.json", at("loop.json"));
    fs::create_symlink("nowhere.json", at("dangling.json"));
    {
        std::ofstream big(at("big.json"), std::ios::binary);
        big << "[";
    }
    // Grows the file to one byte over the limit without writing that much data.
    fs::resize_file(at("big.json"), kMaxDataFileBytes + 1);
    // Common file systems allow 255 bytes in a name, so 300 fails both as a file and as a folder
    // on the way.
    const std::string longName(300, 'n');
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {at("folder.json"), "it is a folder"},
        {at("fifo.json"), "it is a FIFO"},
        {"/dev/zero", "it is a device"},
        {at("loop.json"), "Too many levels of symbolic links"},
        {at("dangling.json"), "No such file or directory"},
        {at("absent.json"), "No such file or directory"},
        {at(longName + ".json"), "File name too long"},
        {at(longName) / "x.json", "File name too long"},
        {at("big.json"), "larger than 64 MiB"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file.string().substr(0, 80));
        const std::string error = errorOf(file);
        // A match at position 0 means the error starts with the file's full path.
        EXPECT_EQ(error.rfind(file.string() + ": cannot be read: ", 0), 0u) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    EXPECT_TRUE(fileMissing(at("absent.json")));
    EXPECT_TRUE(fileMissing(at("dangling.json")));
    EXPECT_FALSE(fileMissing(at("loop.json"))) << "a loop is broken, not missing";
    EXPECT_FALSE(fileMissing(at(longName + ".json"))) << "a name too long is broken, not missing";
    EXPECT_FALSE(isRegularFile(at("loop.json")));
    EXPECT_FALSE(isRegularFile(at(longName + ".json")));
}

TEST_F(HostileFiles, ALinkToARegularFileReadsAndAnOverflowNamesTheFile) {
    write(at("real.json"), R"({"ok": true})");
    // A relative target is resolved from the link's own folder, so this reaches real.json beside
    // it.
    fs::create_symlink("real.json", at("link.json"));
    std::string error;
    auto j = readJsonFile(at("link.json"), error);
    ASSERT_TRUE(j.has_value()) << error;
    EXPECT_EQ((*j)["ok"], true);
    write(at("overflow.json"), "{\"x\": 1e400}");
    // The number begins at column 7 and its fifth character stands at column 11.
    EXPECT_EQ(errorOf(at("overflow.json")), at("overflow.json").string() + ":1:11: number overflow parsing '1e400'");
}

TEST_F(HostileFiles, FolderWalksSurviveLinkLoopsAndListWhatCanBeRead) {
    fs::create_directories(at("tree/sub/deeper"));
    write(at("tree/a.json"), "{}");
    write(at("tree/sub/b.json"), "{}");
    write(at("tree/sub/deeper/c.json"), "{}");
    write(at("tree/notes.txt"), "");
    // This link leads back to the tree's root and the one below to its own folder; a walk that
    // followed them would meet the same files again and again.
    fs::create_directory_symlink("..", at("tree/sub/up"));
    fs::create_directory_symlink(".", at("tree/sub/deeper/here"));
    fs::create_symlink("self.json", at("tree/self.json"));
    fs::create_directory(at("tree/folder.json"));
    ASSERT_EQ(::mkfifo(at("tree/sub/fifo.json").c_str(), 0600), 0);

    const std::vector<fs::path> flat = listDataFiles(at("tree"), ".json", false);
    // The self-linked file is still listed, though it cannot be read, while the folder with a
    // matching name is left out.
    EXPECT_EQ(flat, (std::vector<fs::path>{at("tree/a.json"), at("tree/self.json")}));
    const std::vector<fs::path> all = listDataFiles(at("tree"), ".json", true);
    // No file appears twice, so the links were not followed, and the FIFO is missing. The
    // comparison also fixes the order of the list.
    EXPECT_EQ(all, (std::vector<fs::path>{at("tree/a.json"), at("tree/self.json"), at("tree/sub/b.json"),
                                          at("tree/sub/deeper/c.json")}));
    LogCapture log;
    EXPECT_TRUE(listDataFiles(at("absent"), ".json", true).empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, at("absent").string() + ": cannot be listed"));
}

TEST_F(HostileFiles, FolderWalksStopAtTheirDepthLimit) {
    fs::path deep = at("deep");
    // Counting from 0 through the limit plus 2 makes 35 levels below the starting folder, past the
    // limit of 32.
    for (int i = 0; i <= kMaxFolderDepth + 2; ++i) deep /= "d";
    fs::create_directories(deep);
    write(deep / "x.json", "{}");
    write(at("deep/top.json"), "{}");
    LogCapture log;
    // The file at the bottom is left out, but reaching the limit does not discard what was found
    // higher up.
    EXPECT_EQ(listDataFiles(at("deep"), ".json", true), (std::vector<fs::path>{at("deep/top.json")}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "nested deeper than 32 levels"));
}
