// The simulated analytics service records events and appends them as JSON lines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"

namespace fs = std::filesystem;
using platform::Analytics;
using platform::AnalyticsEvent;
using platform::AnalyticsParams;
using platform::SimulatedAnalytics;

namespace {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    // The folder name holds the suite, the test and the process id, so tests running at the same
    // time in different processes do not share a folder.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / (std::string("quorvath-analytics-") + info->test_suite_name() + "-" +
                                             info->name() + "-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(path_);
        // The names of parameterised tests contain slashes, which make nested folders here, so the
        // parents have to be created as well.
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload with an error code does not report a failed removal by throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Each line has to be a complete JSON text, since parse throws on a blank or cut-off one. A file
// that cannot be opened gives an empty list.
std::vector<engine::Json> readLines(const fs::path& file) {
    std::vector<engine::Json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(engine::Json::parse(line));
    return out;
}

}  // namespace

// Covers the three ways to log: with one parameter, with none and with a whole set.
TEST(SimulatedAnalytics, RecordsEventsWithTheirParametersInOrder) {
    SimulatedAnalytics a;
    a.logEvent("car_used", "car_name", "OldHondaCivic_0");
    a.logEvent("app_start");
    a.logEvent("mission_start", AnalyticsParams{{"level", "3"}, {"mode", "missions"}});

    const std::vector<AnalyticsEvent> expected = {
        {"car_used", {{"car_name", "OldHondaCivic_0"}}},
        {"app_start", {}},
        {"mission_start", {{"level", "3"}, {"mode", "missions"}}},
    };
    EXPECT_EQ(a.events(), expected);
}

TEST(SimulatedAnalytics, AppendsOneJsonLinePerEventToItsFile) {
    TempDir dir;
    // The folder "sub" does not exist yet, so the service has to create it before it can write.
    const fs::path file = dir.path() / "sub" / SimulatedAnalytics::kFileName;
    {
        // The inner block ends the first session, so its file is closed before the second one
        // opens it.
        SimulatedAnalytics a(file);
        // The quotes inside the value would break the line if they were written without escaping.
        a.logEvent("car_used", "car_name", "Old \"Civic\"");
        a.logEvent("app_start");
    }
    {
        // A later session appends to the same file.
        SimulatedAnalytics b(file);
        b.logEvent("player_used", "player_name", "Pluvo_0");
    }
    auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "car_used");
    EXPECT_EQ(lines[0]["params"]["car_name"], "Old \"Civic\"");
    EXPECT_EQ(lines[1]["name"], "app_start");
    // An event without parameters still writes an empty object, so a reader can rely on "params"
    // being there.
    EXPECT_TRUE(lines[1]["params"].is_object());
    EXPECT_TRUE(lines[1]["params"].empty());
    EXPECT_EQ(lines[2]["params"]["player_name"], "Pluvo_0");
}

TEST(SimulatedAnalytics, WithoutAFileKeepsEventsInMemoryOnly) {
    TempDir dir;
    SimulatedAnalytics a;
    a.logEvent("app_start");
    EXPECT_EQ(a.events().size(), 1u);
    // An empty path is how the service tells that it has no file.
    EXPECT_TRUE(a.file().empty());
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// What stands where the file belongs can't be written (a folder) or would block
// the game at its first event (a FIFO): one error line, and events stay in memory.
struct UnwritableFileCase {
    const char* name;
    // Puts the obstacle at the path before the service is created.
    void (*make)(const fs::path& file);
    const char* why;  // a fragment of the error line
    // Checks afterwards that the obstacle is still of the same kind, so it was neither deleted nor
    // replaced by a file.
    bool (*stillThere)(const fs::path& file);
};

// GoogleTest finds this overload through the argument's type and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const UnwritableFileCase& c, std::ostream* out) { *out << c.name; }

class SimulatedAnalyticsUnwritableFile : public ::testing::TestWithParam<UnwritableFileCase> {};

TEST_P(SimulatedAnalyticsUnwritableFile, LogsOneErrorAndKeepsRecording) {
    TempDir dir;
    const fs::path file = dir.path() / "blocked";
    GetParam().make(file);
    // Capturing starts before the service is built, so an error logged by its constructor is
    // counted too.
    engine::LogCapture captured;
    SimulatedAnalytics a(file);
    a.logEvent("one");
    a.logEvent("two");
    EXPECT_EQ(a.events().size(), 2u);
    // Two events were logged but only one error is allowed, so the service must not complain again
    // for each event.
    EXPECT_EQ(captured.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(captured.contains(engine::LogLevel::Error, "[Analytics]"));
    EXPECT_TRUE(captured.contains(engine::LogLevel::Error, file.string()));
    EXPECT_TRUE(captured.contains(engine::LogLevel::Error, GetParam().why));
    EXPECT_TRUE(GetParam().stillThere(file)) << "what stood there is not ours to replace";
}

// The last argument names each run after its case, so a failure reads .../Folder or .../Fifo
// instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Files, SimulatedAnalyticsUnwritableFile,
    ::testing::Values(UnwritableFileCase{"Folder", [](const fs::path& f) { fs::create_directories(f); }, "folder",
                                         [](const fs::path& f) { return fs::is_directory(f); }},
                      UnwritableFileCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                                         "FIFO", [](const fs::path& f) { return fs::is_fifo(f); }}),
    [](const auto& row) { return std::string(row.param.name); });

// Past the size limit the file becomes "<file>.1" and a new one starts, so the
// two together never hold much more than twice the limit.
TEST(SimulatedAnalytics, TheFileIsRotatedPastItsSizeLimit) {
    TempDir dir;
    const fs::path file = dir.path() / SimulatedAnalytics::kFileName;
    fs::path rotated = file;
    // On a path, += extends the file name itself, while / would have made the suffix a file inside
    // a folder.
    rotated += SimulatedAnalytics::kRotatedSuffix;
    const std::uintmax_t limit = 1000;
    // A sample event gives the length of one line, plus 1 for the line break. It fits all lines
    // below, because the number is always four digits wide.
    const size_t lineBytes = SimulatedAnalytics::toJsonLine({"tick", {{"n", "0000"}}}).size() + 1;
    engine::LogCapture captured;
    {
        SimulatedAnalytics a(file, limit);
        for (int i = 0; i < 100; ++i) a.logEvent("tick", "n", fmt::format("{:04}", i));
    }
    EXPECT_EQ(captured.count(engine::LogLevel::Error), 0);
    EXPECT_LE(fs::file_size(file), limit);
    EXPECT_LE(fs::file_size(rotated), limit);
    auto newest = readLines(file);
    auto older = readLines(rotated);
    ASSERT_FALSE(newest.empty());
    ASSERT_FALSE(older.empty());
    // The numbers run from 0000 to 0099, so the last event must be in the current file and not in
    // the rotated one.
    EXPECT_EQ(newest.back()["params"]["n"], "0099");
    // The older file is full; the two hold the latest events without a gap.
    const size_t perFile = limit / lineBytes;
    EXPECT_EQ(older.size(), perFile);
    // Taking 1 off before the remainder and adding it afterwards gives a full file, not 0, when
    // the events divide evenly. With 30-byte lines a file holds 1000 / 30 = 33, and 100 events
    // leave 99 % 33 + 1 = 1 in the newest.
    EXPECT_EQ(newest.size(), (100 - 1) % perFile + 1);
    // The last number in the older file and the first in the newer one must be neighbours, so no
    // event is lost or written twice at the rotation.
    EXPECT_EQ(std::stoi(older.back()["params"]["n"].get<std::string>()) + 1,
              std::stoi(newest.front()["params"]["n"].get<std::string>()));

    // A later session counts what is already in the file against the limit.
    SimulatedAnalytics b(file, limit);
    // The file already holds lines from the first session. Counting only its own bytes, the second
    // one would let the file grow past the limit.
    for (int i = 0; i < 30; ++i) b.logEvent("tick", "n", "later");
    EXPECT_LE(fs::file_size(file), limit);
    EXPECT_LE(fs::file_size(rotated), limit);
}

TEST(SimulatedAnalytics, CollectionSwitchDropsEventsWhileOff) {
    SimulatedAnalytics a;
    EXPECT_TRUE(a.collectionEnabled());
    a.setCollectionEnabled(false);
    // The event is dropped for good and not queued: switching collection on again does not bring
    // it back.
    a.logEvent("dropped");
    a.setCollectionEnabled(true);
    a.logEvent("kept");
    ASSERT_EQ(a.events().size(), 1u);
    EXPECT_EQ(a.events()[0].name, "kept");
}

TEST(SimulatedAnalytics, KeepsUserIdAndPropertiesOutOfTheFileAndLog) {
    TempDir dir;
    const fs::path file = dir.path() / SimulatedAnalytics::kFileName;
    // Started before the id is set, so a log line written by the setters would be caught as well.
    engine::LogCapture captured;
    SimulatedAnalytics a(file);
    a.setUserId("0123456789abcdef0123456789abcdef");
    a.setUserProperty("is_developer", "false");
    a.logEvent("app_start");
    // The values are still kept and can be read back through the service, although they stay out
    // of the file and the log.
    EXPECT_EQ(a.userId(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(a.userProperties().at("is_developer"), "false");

    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("0123456789abcdef"), std::string::npos);
    for (auto& l : captured.lines()) EXPECT_EQ(l.text.find("0123456789abcdef"), std::string::npos) << l.text;
}

TEST(SimulatedAnalytics, RedactsDeviceIdsAndTokensInTheFile) {
    struct Case {
        std::string param;
        bool redacted;
    };
    // The names differ in case and in style, such as "push_token" and "Token". The last three have
    // to pass unchanged, among them "user_id", which is not treated as a device id.
    const std::vector<Case> cases = {
        {"device_id", true}, {"deviceId", true}, {"push_token", true}, {"Token", true},
        {"car_name", false}, {"source", false},  {"user_id", false},
    };
    for (auto& c : cases) {
        AnalyticsEvent e{"evt", {{c.param, "secret-value"}}};
        auto line = engine::Json::parse(SimulatedAnalytics::toJsonLine(e));
        // Comparing the outcome with the expected flag covers both directions: a sensitive value
        // must be replaced and an ordinary one must not.
        EXPECT_EQ(line["params"][c.param] == SimulatedAnalytics::kRedacted, c.redacted) << c.param;
        EXPECT_EQ(SimulatedAnalytics::isSensitive(c.param), c.redacted) << c.param;
    }
}

TEST(SimulatedAnalytics, RejectsAnEventWithoutAName) {
    engine::LogCapture captured;
    SimulatedAnalytics a;
    a.logEvent("");
    // The nameless event is not kept in memory either, so it cannot turn up in a later look at
    // events().
    EXPECT_TRUE(a.events().empty());
    EXPECT_EQ(captured.count(engine::LogLevel::Error), 1);
}

TEST(PlatformServices, InstallsAnalyticsWritingToTheDataFolder) {
    TempDir dir;
    engine::RuntimeConfig config;
    // The data folder has to be set before the runtime is built, since the config is moved into
    // it.
    config.dataDir = dir.path();
    engine::Runtime rt(std::move(config));
    platform::installPlatformServices(rt);

    auto* analytics = rt.service<Analytics>();
    ASSERT_NE(analytics, nullptr);
    analytics->logEvent("language_selected", "language_code", "en");
    // The service is registered under its interface. The cast reaches the simulated class, whose
    // recorded events the interface does not offer here.
    auto* sim = dynamic_cast<SimulatedAnalytics*>(analytics);
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->events().size(), 1u);

    // The service is still alive while the file is read, so the event must have been written out
    // without waiting for shutdown. The name is spelled out to pin it on disk.
    auto lines = readLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "language_selected");
    EXPECT_EQ(lines[0]["params"]["language_code"], "en");
}

TEST(PlatformServices, WithoutADataFolderWritesNoFile) {
    // A default config names no data folder, and the service then has to run in memory without a
    // file.
    engine::Runtime rt(engine::RuntimeConfig{});
    platform::installPlatformServices(rt);
    auto* sim = dynamic_cast<SimulatedAnalytics*>(rt.service<Analytics>());
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->file().empty());
    sim->logEvent("app_start");
    EXPECT_EQ(sim->events().size(), 1u);
}
