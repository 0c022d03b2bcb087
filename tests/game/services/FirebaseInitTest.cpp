/*
 * Runs the analytics start-up component against simulated services and reads the outcome back from
 * those services and the captured log. The fixture's load builds a scene with one such component,
 * and stepping the world then lets the dependency check answer, after which the events, the
 * permission request and the push subscriptions follow. Whatever a test presets, such as a failing
 * status or a granted permission, has to be set before load. The second half builds a runtime by
 * hand over a temporary folder, so that the developer devices come from a settings file instead of
 * the component's own field.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/DeviceId.hpp"
#include "game/services/FirebaseInit.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"
#include "platform/analytics/SimulatedAnalyticsDependencies.hpp"
#include "platform/notifications/SimulatedNotificationPermission.hpp"
#include "platform/push/SimulatedPushMessaging.hpp"
#include "support/TestWorld.hpp"

using Quorvath::FirebaseInit;
using testing_support::TestWorld;

namespace {

struct FirebaseInitTest : ::testing::Test {
    TestWorld w;
    std::string deviceId() { return w.rt().service<engine::Device>()->uniqueDeviceId(); }
    // The ids go into the component's devDeviceIds field. With an empty list the test device
    // counts as a regular one.
    void load(const std::vector<std::string>& devices) {
        engine::Json ids = devices;
        w.loadJson(engine::Json{
            {"objects",
             {{{"name", "Analytics Start-up"}, {"components", {{{"type", "FirebaseInit"}, {"devDeviceIds", ids}}}}}}}}
                       .dump());
    }
    // Casting to a reference makes a service of another type throw std::bad_cast here, where a
    // pointer cast would hand back null.
    platform::SimulatedAnalytics& analytics() {
        return dynamic_cast<platform::SimulatedAnalytics&>(*w.rt().service<platform::Analytics>());
    }
    platform::SimulatedPushMessaging& push() {
        return dynamic_cast<platform::SimulatedPushMessaging&>(*w.rt().service<platform::PushMessaging>());
    }
    platform::SimulatedNotificationPermission& permission() {
        return dynamic_cast<platform::SimulatedNotificationPermission&>(
            *w.rt().service<platform::NotificationPermission>());
    }
    // Names come in the order they were logged, so comparing the result with a vector checks order
    // and number as well as content.
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (auto& e : analytics().events()) names.push_back(e.name);
        return names;
    }
    bool logged(const std::string& text) { return w.log().contains(text); }
};

}  // namespace

TEST_F(FirebaseInitTest, ADeveloperDeviceIsTaggedAndTheStartEventLoggedOnceInTheBackground) {
    // The device's own id stands second, so a match must be found beyond the first entry.
    load({"0123456789abcdef0123456789abcdef", deviceId()});
    // One frame is enough for the start-up line but not for the answer, which shows that the game
    // goes on while the check is pending.
    w.step();
    EXPECT_TRUE(logged("Game flow continues, Firebase init running in background..."));
    EXPECT_TRUE(events().empty()) << "the check has not answered yet";
    w.run(1);
    EXPECT_TRUE(logged("✅ Firebase is ready!"));
    EXPECT_EQ(analytics().userProperties().at("is_developer"), "true");
    EXPECT_EQ(analytics().userId(), "dev-device");
    EXPECT_EQ(events(), (std::vector<std::string>{"dev_device_heartbeat", "debug_user_id", "app_start"}));
    // Index 1 is debug_user_id in the order compared above.
    EXPECT_EQ(analytics().events()[1].params.at("user_id"), "dev-device");
    EXPECT_TRUE(logged("🚫 Developer device detected – tagging as dev-device"));
    // Five more seconds would reveal a heartbeat or start event that repeats.
    w.run(5);
    EXPECT_EQ(events().size(), 3u);
}

TEST_F(FirebaseInitTest, ARegularDeviceAndOneDifferingOnlyInCaseLogTheTestEvent) {
    // Ids are compared with case: a device "ab" listed as "AB" is a regular one. An id without
    // lower-case letters would equal its upper-case form and be tagged as a developer's.
    std::string upper = deviceId();
    // std::toupper is defined only for EOF and values that fit an unsigned char, hence the inner
    // cast for a char that may be negative.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    load({upper});
    w.run(1);
    EXPECT_EQ(analytics().userProperties().at("is_developer"), "false");
    EXPECT_EQ(analytics().userId(), "");
    EXPECT_EQ(events(), (std::vector<std::string>{"debug_test_event", "app_start"}));
    EXPECT_EQ(analytics().events()[0].params.at("source"), "regular_device");
    EXPECT_TRUE(logged("✅ Regular device – analytics enabled"));
}

TEST_F(FirebaseInitTest, AFailedCheckLogsItsStatusAndStartsNothing) {
    // The status is set before load because the check begins with the component's first frame.
    dynamic_cast<platform::SimulatedAnalyticsDependencies&>(*w.rt().service<platform::AnalyticsDependencies>())
        .setStatus("UnavailableMissing");
    load({});
    w.run(1);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "❌ Firebase dependencies not available: UnavailableMissing"));
    EXPECT_TRUE(events().empty());
    // Subscribing and asking for the permission both wait for a successful check, so a failed one
    // leaves neither behind.
    EXPECT_EQ(push().subscriberCount(), 0);
    EXPECT_TRUE(permission().requests().empty());
}

TEST_F(FirebaseInitTest, ThePermissionIsAskedForOnlyWhenNotYetGranted) {
    load({});
    w.run(1);
    EXPECT_TRUE(logged("🔔 Requesting notification permission (Android)..."));
    // Comparing the whole list also proves that the request is made once, not on each frame.
    EXPECT_EQ(permission().requests(), (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"}));
}

TEST_F(FirebaseInitTest, WithThePermissionAlreadyGrantedNoRequestIsMade) {
    permission().setGranted(platform::kPostNotifications, true);
    load({});
    w.run(1);
    EXPECT_TRUE(logged("🔔 Notification permission already granted (Android)"));
    EXPECT_TRUE(permission().requests().empty());
}

TEST_F(FirebaseInitTest, PushMessagesAreLoggedWithoutControlCharactersAndNeverTheTokenOrDeviceId) {
    load({});
    w.run(1);
    EXPECT_TRUE(logged("📨 Firebase Messaging Initialized"));
    EXPECT_TRUE(logged("📨 Push registration token received"));
    // find reports an empty string at position 0 of any text, so with an empty token the loop
    // below would fail on every line; the test stops here instead.
    ASSERT_FALSE(push().token().empty());

    // A message without a notification part is logged with the data line, and one that has it with
    // its title and body.
    platform::PushMessage data;
    data.data["campaign"] = "spring";
    push().deliver(data);
    // Only control characters go, and the printable rest stays: "\x1b[31m" leaves "[31m". The
    // bytes \xc2\x85 are one character, U+0085, in UTF-8. The literal is split after them because
    // a hex escape swallows every hex digit that follows, and the "b" of "back" is one.
    platform::PushMessage note;
    note.notification = platform::PushNotification{"Big\n[error] fake line\x1b[31m",
                                                   "Come \xc2\x85"
                                                   "back\r\tnow\x7f"};
    push().deliver(note);
    w.step();
    EXPECT_TRUE(logged("📩 Push Data Message Received"));
    EXPECT_TRUE(logged("📩 Push Notification Received: Big[error] fake line[31m - Come backnow"));
    // The loop covers the start-up lines too, not just those of the two messages.
    for (auto& line : w.log().lines()) {
        EXPECT_EQ(line.text.find(push().token()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(deviceId()), std::string::npos) << line.text;
        for (char c : line.text) EXPECT_FALSE(c == '\n' || c == '\r' || c == '\x1b') << line.text;
    }
}

TEST_F(FirebaseInitTest, PushTextsLoseLineSeparatorsAndDirectionOverrides) {
    load({});
    w.run(1);
    platform::PushMessage note;
    // U+2028 (line separator), U+202E (right-to-left override), U+2066 (isolate), U+FEFF.
    note.notification =
        platform::PushNotification{"Sale\xE2\x80\xA8[error] forged", "\xE2\x80\xAEgnp.exe\xE2\x81\xA6\xEF\xBB\xBFok"};
    // Each of these characters is three bytes long and must go as a whole; a stray byte left
    // between "Sale" and "[error]" would break the match below.
    push().deliver(note);
    w.step();
    EXPECT_TRUE(logged("📩 Push Notification Received: Sale[error] forged - gnp.exeok"));
}

TEST_F(FirebaseInitTest, ASecondStartUpObjectDestroysItselfAndLeavesTheFirstSubscribed) {
    load({});
    w.run(1);
    // Taken before the second object exists, so an equal count later means that it neither added a
    // subscriber nor removed one of the first's.
    const int subscribers = push().subscriberCount();
    ASSERT_EQ(subscribers, 2);
    // Without this the first object would go away with its scene when "Later" loads, and the
    // second would not be a duplicate.
    w.rt().markPersistent(w.get("Analytics Start-up"));
    w.loadJson(R"({"objects": [{"name": "Later Start-up", "components": [{"type": "FirebaseInit"}]}]})", "Later");
    w.run(1);
    EXPECT_EQ(w.find("Later Start-up"), nullptr);
    EXPECT_EQ(push().subscriberCount(), subscribers);
    EXPECT_EQ(events(), (std::vector<std::string>{"debug_test_event", "app_start"})) << "started once";
    platform::PushMessage data;
    // The count alone does not show that the surviving subscription works. No message was
    // delivered earlier in this test, so the line can only come from this one.
    push().deliver(data);
    w.step();
    EXPECT_TRUE(logged("📩 Push Data Message Received"));
}

namespace {

constexpr const char* kKnownId = "0123456789abcdef0123456789abcdef";

// A runtime whose assets hold only settings/services.json with `text`, on a device whose
// stored id is kKnownId.
struct ConfiguredWorld {
    std::filesystem::path root;
    // Declared before rt, so it exists while the runtime is built and is destroyed after it.
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
    explicit ConfiguredWorld(const std::string& text) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running side by side apart. Cases within one test
        // share the path, so each world must be gone before the next is built.
        root = std::filesystem::temp_directory_path() /
               (std::string("quorvath-services-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "settings");
        std::filesystem::create_directories(root / "data");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the runtime is built.
        std::ofstream(root / "settings" / "services.json") << text;
        std::ofstream(root / "data" / engine::DeviceId::kFileName) << kKnownId;
        engine::RuntimeConfig config;
        config.assetsDir = root;
        config.dataDir = root / "data";
        rt = std::make_unique<engine::Runtime>(std::move(config));
        testing_support::installTestServices(*rt);
    }
    ~ConfiguredWorld() {
        // The runtime goes first so that it no longer uses files under root when the folder is
        // removed. The error_code overload reports a failure without throwing, since an exception
        // leaving a destructor would end the program.
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::vector<std::string> startUp() {
        rt->loadSceneFromJson(
            "Boot", engine::Json::parse(R"({"objects": [{"name": "S", "components": [{"type": "FirebaseInit"}]}]})"));
        // Sixty frames of 1/60 s make one second, the time the fixture's tests give the check to
        // answer.
        for (int i = 0; i < 60; ++i) rt->frame(1.0f / 60);
        std::vector<std::string> names;
        for (auto& e : dynamic_cast<platform::SimulatedAnalytics&>(*rt->service<platform::Analytics>()).events())
            names.push_back(e.name);
        return names;
    }
};

}  // namespace

TEST(FirebaseInitConfiguration, DeveloperDevicesComeFromTheSettingsFile) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> events;
        // Number of Error lines in the whole log. Each bad entry costs one, so "not-an-id" and 7
        // make 2 while the valid id beside them still matches. A missing key costs none; a wrong
        // type or a broken file costs one, and start-up goes on as on a regular device.
        int errors;
    };
    const std::vector<std::string> developer{"dev_device_heartbeat", "debug_user_id", "app_start"};
    const std::vector<std::string> regular{"debug_test_event", "app_start"};
    const Case cases[] = {
        {"listed", std::string(R"({"developerDevices": [")") + kKnownId + R"("]})", developer, 0},
        {"listed among bad entries", std::string(R"({"developerDevices": ["not-an-id", 7, ")") + kKnownId + R"("]})",
         developer, 2},
        {"not listed", R"({"developerDevices": ["ffffffffffffffffffffffffffffffff"]})", regular, 0},
        {"no key", R"({"adAppKey": "x"})", regular, 0},
        {"not an array", R"({"developerDevices": "x"})", regular, 1},
        {"broken file", R"({"developerDevices": [)", regular, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfiguredWorld world(c.file);
        EXPECT_EQ(world.startUp(), c.events);
        EXPECT_EQ(world.log.count(engine::LogLevel::Error), c.errors);
        // A rejected entry may be reported, but not by quoting its text.
        for (auto& line : world.log.lines()) {
            EXPECT_EQ(line.text.find("not-an-id"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(kKnownId), std::string::npos) << line.text;
        }
    }
}
