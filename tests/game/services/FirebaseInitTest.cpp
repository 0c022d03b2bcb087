#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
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
    void load(const std::vector<std::string>& devices) {
        engine::Json ids = devices;
        w.loadJson(engine::Json{{"objects", {{{"name", "Analytics Start-up"},
                                              {"components", {{{"type", "FirebaseInit"}, {"devDeviceIds", ids}}}}}}}}
                       .dump());
    }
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
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (auto& e : analytics().events()) names.push_back(e.name);
        return names;
    }
    bool logged(const std::string& text) { return w.log().contains(text); }
};

}  // namespace

TEST_F(FirebaseInitTest, ADeveloperDeviceIsTaggedAndTheStartEventLoggedOnceInTheBackground) {
    load({"0123456789abcdef0123456789abcdef", deviceId()});
    w.step();
    EXPECT_TRUE(logged("Game flow continues, Firebase init running in background..."));
    EXPECT_TRUE(events().empty()) << "the check has not answered yet";
    w.run(1);
    EXPECT_TRUE(logged("✅ Firebase is ready!"));
    EXPECT_EQ(analytics().userProperties().at("is_developer"), "true");
    EXPECT_EQ(analytics().userId(), "dev-device");
    EXPECT_EQ(events(), (std::vector<std::string>{"dev_device_heartbeat", "debug_user_id", "app_start"}));
    EXPECT_EQ(analytics().events()[1].params.at("user_id"), "dev-device");
    EXPECT_TRUE(logged("🚫 Developer device detected – tagging as dev-device"));
    w.run(5);
    EXPECT_EQ(events().size(), 3u);
}

TEST_F(FirebaseInitTest, ARegularDeviceAndOneDifferingOnlyInCaseLogTheTestEvent) {
    std::string upper = deviceId();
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
    dynamic_cast<platform::SimulatedAnalyticsDependencies&>(*w.rt().service<platform::AnalyticsDependencies>())
        .setStatus("UnavailableMissing");
    load({});
    w.run(1);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "❌ Firebase dependencies not available: UnavailableMissing"));
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(push().subscriberCount(), 0);
    EXPECT_TRUE(permission().requests().empty());
}

TEST_F(FirebaseInitTest, ThePermissionIsAskedForOnlyWhenNotYetGranted) {
    load({});
    w.run(1);
    EXPECT_TRUE(logged("🔔 Requesting notification permission (Android)..."));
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
    ASSERT_FALSE(push().token().empty());

    platform::PushMessage data;
    data.data["campaign"] = "spring";
    push().deliver(data);
    platform::PushMessage note;
    note.notification = platform::PushNotification{"Big\n[error] fake line\x1b[31m", "Come \xc2\x85" "back\r\tnow\x7f"};
    push().deliver(note);
    w.step();
    EXPECT_TRUE(logged("📩 Push Data Message Received"));
    EXPECT_TRUE(logged("📩 Push Notification Received: Big[error] fake line[31m - Come backnow"));
    for (auto& line : w.log().lines()) {
        EXPECT_EQ(line.text.find(push().token()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(deviceId()), std::string::npos) << line.text;
        for (char c : line.text) EXPECT_FALSE(c == '\n' || c == '\r' || c == '\x1b') << line.text;
    }
}

TEST_F(FirebaseInitTest, ASecondStartUpObjectDestroysItselfAndLeavesTheFirstSubscribed) {
    load({});
    w.run(1);
    const int subscribers = push().subscriberCount();
    ASSERT_EQ(subscribers, 2);
    w.rt().markPersistent(w.get("Analytics Start-up"));
    w.loadJson(R"({"objects": [{"name": "Later Start-up", "components": [{"type": "FirebaseInit"}]}]})", "Later");
    w.run(1);
    EXPECT_EQ(w.find("Later Start-up"), nullptr);
    EXPECT_EQ(push().subscriberCount(), subscribers);
    EXPECT_EQ(events(), (std::vector<std::string>{"debug_test_event", "app_start"})) << "started once";
    platform::PushMessage data;
    push().deliver(data);
    w.step();
    EXPECT_TRUE(logged("📩 Push Data Message Received"));
}
