// Device services: platform, language, frame-rate cap, the stored id and opening URLs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineServices.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/DeviceId.hpp"
#include "engine/device/Screen.hpp"
#include "engine/device/SystemLanguage.hpp"
#include "engine/input/Input.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {
// A fresh data folder for one test, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        static int counter = 0;
        // The process id keeps test programs running at the same time apart, and the counter
        // separates folders within one process. A process id can come round again, so anything
        // left under the same name is cleared first.
        path_ = fs::temp_directory_path() /
                ("quorvath-device-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~DataFolder() {
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec instead of throwing;
        // an exception leaving a destructor would end the test program.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Builds a complete runtime on the folder, asks for the id and tears the runtime down again on
// return. Nothing in memory is carried from one call to the next, so equal ids from two calls must
// come from what is on disk.
std::string idFromARuntime(const fs::path& dataDir) {
    RuntimeConfig config;
    config.assetsDir = QUORVATH_ASSETS_DIR;
    config.dataDir = dataDir;
    Runtime rt(std::move(config));
    // Has to come before the lookup below, which dereferences the Device service.
    installEngineServices(rt);
    return rt.service<Device>()->uniqueDeviceId();
}

struct DeviceTest : ::testing::Test {
    TestWorld w;
    Device& d = *w.rt().service<Device>();
};
}  // namespace

TEST_F(DeviceTest, PlatformScreenAndMobileFlag) {
    EXPECT_EQ(d.platformName(), "Linux");
    EXPECT_FALSE(d.isMobilePlatform());
    // The flag is set on Input and the size on Screen, then both are read through Device: it
    // reports their current state and does not keep values taken at start-up.
    w.rt().service<Input>()->setMobilePlatform(true);
    EXPECT_TRUE(d.isMobilePlatform());
    w.rt().service<Screen>()->setSize(720, 1280);
    EXPECT_EQ(d.screenWidth(), 720);
    EXPECT_EQ(d.screenHeight(), 1280);
}

TEST_F(DeviceTest, FrameRateCapIsTheRuntimesTarget) {
    EXPECT_EQ(d.targetFrameRate(), -1);
    // Device and the runtime's time share one value, so the test writes it from either side and
    // reads it from the other. A cap of 0 is stored as no cap and reads back as -1.
    d.setTargetFrameRate(60);
    EXPECT_EQ(w.rt().time().targetFrameRate, 60);
    w.rt().time().targetFrameRate = 30;
    EXPECT_EQ(d.targetFrameRate(), 30);
    d.setTargetFrameRate(0);
    EXPECT_EQ(d.targetFrameRate(), -1);
}

TEST_F(DeviceTest, SystemLanguageIsSettable) {
    d.setSystemLanguage("French");
    EXPECT_EQ(d.systemLanguage(), "French");
}

TEST(SystemLanguage, LocalesMapToLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The encoding after the dot does not affect the result. Chinese alone needs more than the
    // language code: TW, HK or a Hant modifier select the traditional script, while CN or a bare
    // "zh" give the simplified one. The C and POSIX locales count as English, and an unlisted code
    // gives "Unknown".
    const Case cases[] = {
        {"en_US.UTF-8", "English"},
        {"fr_FR.UTF-8", "French"},
        {"ar_EG", "Arabic"},
        {"pt_BR.utf8", "Portuguese"},
        {"ru_RU.UTF-8", "Russian"},
        {"es_ES@euro", "Spanish"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh@Hant", "ChineseTraditional"},
        {"zh", "ChineseSimplified"},
        {"ja_JP.UTF-8", "Japanese"},
        {"de", "German"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemLanguage::fromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceId, StableAcrossRuntimesWithTheSameDataFolder) {
    DataFolder a, b;
    const std::string first = idFromARuntime(a.path());
    EXPECT_TRUE(DeviceId::isWellFormed(first)) << "32 lowercase hex digits";
    EXPECT_EQ(idFromARuntime(a.path()), first);
    EXPECT_TRUE(fs::is_regular_file(a.path() / "device-id"));
    EXPECT_NE(idFromARuntime(b.path()), first) << "another device, another id";
}

TEST(DeviceId, IsNotTiedToTheGameSeedAndNeverLogged) {
    DataFolder a, b;
    // Created before the runtimes so that it also catches what they log while starting up and
    // while making the id.
    LogCapture capture;
    std::string ids[2];
    const fs::path* folders[2] = {&a.path(), &b.path()};
    for (int i = 0; i < 2; ++i) {
        RuntimeConfig config;
        // Both runtimes get the same seed and differ in their folder. An id drawn from the game's
        // seeded random numbers would come out equal in both.
        config.seed = 7;
        config.dataDir = *folders[i];
        Runtime rt(std::move(config));
        installEngineServices(rt);
        ids[i] = rt.service<Device>()->uniqueDeviceId();
    }
    EXPECT_NE(ids[0], ids[1]) << "two runs with one seed still get different ids";
    // Runs after both ids are known and looks for each of them in every captured line, including
    // lines from the other runtime.
    for (auto& l : capture.lines())
        for (auto& id : ids) EXPECT_EQ(l.text.find(id), std::string::npos) << l.text;
}

TEST(DeviceId, CorruptFileIsReplacedWithAnError) {
    DataFolder a;
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before a runtime opens it.
    std::ofstream(a.path() / "device-id") << "not an id";
    LogCapture capture;
    const std::string id = idFromARuntime(a.path());
    EXPECT_TRUE(DeviceId::isWellFormed(id));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "device-id"));
    // A second runtime gets the same id, which shows that the replacement was saved and not just
    // kept in memory.
    EXPECT_EQ(idFromARuntime(a.path()), id);
}

TEST_F(DeviceTest, WithoutADataFolderTheIdLastsForTheRun) {
    const std::string id = d.uniqueDeviceId();
    EXPECT_TRUE(DeviceId::isWellFormed(id));
    // With no folder to store it in, the id must be kept in memory; making a new one on each call
    // would break callers that compare ids within a run.
    EXPECT_EQ(d.uniqueDeviceId(), id);
    EXPECT_TRUE(w.log().contains(LogLevel::Warning, "data folder"));
}

TEST_F(DeviceTest, OpenUrlAcceptsOnlyHttpAndHttps) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"https://user@example.com:8443/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0Aalert(1)", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://:80/", false},
        {"http:/example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/; rm -rf ~", false},
        {"https://example.com/$(reboot)", true},  // handed over as one argument, never to a shell
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // Emptied for each case, so that a message from an earlier address cannot satisfy the
        // check for this one.
        w.log().clear();
        EXPECT_EQ(d.openUrl(c.url), c.opened) << c.url;
        if (c.opened) {
            expected.push_back(c.url);
            EXPECT_TRUE(w.log().contains(LogLevel::Info, "Opening URL")) << c.url;
        } else {
            EXPECT_TRUE(w.log().contains(LogLevel::Error, "Refused to open")) << c.url;
        }
    }
    EXPECT_EQ(d.openedUrls(), expected);
}

TEST_F(DeviceTest, RefusalLogLineCannotForgeLines) {
    // The refused address ends up in the log message. Its line break must not survive there, or
    // the rest would read as a log entry of its own.
    d.openUrl("file:///x\n[info] fake");
    ASSERT_EQ(w.log().count(LogLevel::Error), 1);
    for (auto& l : w.log().lines()) EXPECT_EQ(l.text.find('\n'), std::string::npos);
}

TEST_F(DeviceTest, WindowOpenerGetsTheAllowedUrlOnly) {
    std::vector<std::string> handed;
    // Stands in for the window and reports failure for addresses containing "down". It keeps a
    // reference to a local vector, so openUrl must not be called on this device after the test
    // body ends.
    d.setUrlOpener([&](const std::string& url) {
        handed.push_back(url);
        return url.find("down") == std::string::npos;
    });
    EXPECT_TRUE(d.openUrl("https://example.com"));
    EXPECT_FALSE(d.openUrl("javascript:void(0)"));
    EXPECT_FALSE(d.openUrl("https://down.example.com"));
    // The refused script address never reaches the opener. The "down" address does, so its false
    // result comes from the opener and has its own error message.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com", "https://down.example.com"}));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "could not open"));
}
