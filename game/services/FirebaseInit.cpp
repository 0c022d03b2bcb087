/*
 * Runs the service start-up as a coroutine launched from start, so the dependency check is waited
 * for without holding up the game. Once the check succeeds, analytics, push messaging and the
 * notification permission follow in that order, and an exception in one step is logged and skips
 * the rest. The first object created stays alive across scenes and does the work; a later one
 * marks itself as a duplicate and is destroyed. Push subscriptions are kept by id so that
 * destroyed can take them back.
 */
#include "game/services/FirebaseInit.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/base/JsonFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/LogSafe.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/DeviceId.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "platform/analytics/Analytics.hpp"
#include "platform/analytics/AnalyticsDependencies.hpp"
#include "platform/notifications/NotificationPermission.hpp"
#include "platform/push/PushMessaging.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(FirebaseInit);

void FirebaseInit::reflect(engine::TypeBuilder<FirebaseInit>& t) {
    t.field("devDeviceIds", &FirebaseInit::devDeviceIds);
}

void FirebaseInit::created() {
    if (instance && instance.get() != this) {
        // The flag is set as well as asking for destruction, so that start, should it still run on
        // this object, does not launch a second initialisation.
        duplicate_ = true;
        runtime().destroy(object());
        return;
    }
    instance = this;
    runtime().markPersistent(object());
}

void FirebaseInit::start() {
    if (duplicate_) return;
    // Ids set on the component take precedence; the settings file is read only when there are
    // none, and the two lists are never merged. This must happen before the routine starts, which
    // compares the device id with the list.
    if (devDeviceIds.empty()) readConfiguredDevices();
    std::string deviceId;
    if (auto* device = runtime().service<engine::Device>()) deviceId = device->uniqueDeviceId();
    startRoutine(InitializeFirebase(deviceId));
    engine::log().info("Game flow continues, Firebase init running in background...");
}

void FirebaseInit::destroyed() {
    // Only this object's own subscriptions: a duplicate has none.
    if (auto* push = runtime().service<platform::PushMessaging>())
        for (int id : subscriptions_) push->unsubscribe(id);
    subscriptions_.clear();
}

void FirebaseInit::readConfiguredDevices() {
    const auto file = runtime().assetsDir() / kSettingsFile;
    std::error_code exists;
    // With an error_code, exists answers false on a failed lookup instead of throwing, so an
    // unreachable file is treated like a missing one.
    if (!std::filesystem::exists(file, exists)) return;  // no developer devices configured
    std::string error;
    auto data = engine::readJsonFile(file, error);
    if (!data) {
        engine::log().error("[Init] developer devices not read: {}", error);
        return;
    }
    if (!data->is_object() || !data->contains(kDevicesKey)) return;
    const auto& list = (*data)[kDevicesKey];
    if (!list.is_array()) {
        engine::log().error("[Init] {}: \"{}\" must be an array of strings", file.string(), kDevicesKey);
        return;
    }
    // A bad entry is skipped on its own and the good ones are kept. The log gives its position
    // counted from 1, so a fault in list[0] is reported as device 1.
    for (size_t i = 0; i < list.size(); ++i) {
        // The ids themselves stay out of the log.
        if (!list[i].is_string() || !engine::DeviceId::isWellFormed(list[i].get<std::string>())) {
            engine::log().error("[Init] {}: developer device {} skipped: not a device id", file.string(), i + 1);
            continue;
        }
        devDeviceIds.push_back(list[i].get<std::string>());
    }
}

// The id is taken by value because the coroutine outlives the call: start's local string is gone
// by the time the wait ends, while the copy lives in the coroutine's own frame.
engine::Routine FirebaseInit::InitializeFirebase(std::string currentDeviceId) {
    // Kept at the routine's own scope, across the wait, and seen by the wait through a plain
    // pointer (a shared pointer copied into a wait's temporary is released twice by this
    // compiler's coroutines).
    std::shared_ptr<platform::DependencyCheck> check;
    try {
        auto* dependencies = runtime().service<platform::AnalyticsDependencies>();
        // Thrown only to reach the handler below, which logs it and ends the routine before check
        // could be used as a null pointer.
        if (!dependencies) throw std::runtime_error("no dependency check service");
        check = dependencies->checkAndFix();
    } catch (const std::exception& e) {
        engine::log().error("{}{}", kExceptionLog, engine::logSafe(e.what()));
        co_return;
    }
    co_await engine::waitUntil([op = check.get()] { return op->isDone; });
    try {
        if (!check->available()) {
            engine::log().error("❌ Firebase dependencies not available: {}", engine::logSafe(check->status));
            co_return;
        }
        engine::log().info("✅ Firebase is ready!");
        // The order matters when a service is absent: without push messaging, for example,
        // analytics has already started and logged "app_start", but the permission is not asked
        // for.
        startAnalytics(currentDeviceId);
        subscribePush();
        askNotificationPermission();
    } catch (const std::exception& e) {
        engine::log().error("{}{}", kExceptionLog, engine::logSafe(e.what()));
    }
}

// Tags the user by looking for an exact match of the device id in devDeviceIds. The property is
// set before collection is enabled and before the first event, so the tag is in place when events
// begin. Both kinds of device have collection enabled; a developer device also gets the shared
// user id kDevUserId, set before its events.
void FirebaseInit::startAnalytics(const std::string& currentDeviceId) {
    auto* analytics = runtime().service<platform::Analytics>();
    if (!analytics) throw std::runtime_error("no analytics service");
    const bool developer = std::find(devDeviceIds.begin(), devDeviceIds.end(), currentDeviceId) != devDeviceIds.end();
    analytics->setUserProperty("is_developer", developer ? "true" : "false");
    analytics->setCollectionEnabled(true);
    if (developer) {
        analytics->setUserId(kDevUserId);
        engine::log().info("🚫 Developer device detected – tagging as dev-device");
        analytics->logEvent("dev_device_heartbeat");
        analytics->logEvent("debug_user_id", "user_id", kDevUserId);
    } else {
        engine::log().info("✅ Regular device – analytics enabled");
        analytics->logEvent("debug_test_event", "source", "regular_device");
    }
    analytics->logEvent("app_start");
}

// Each handler holds a Ref and checks it before use, so an event that arrives after this object
// has gone is dropped. The returned ids go into subscriptions_, which destroyed uses to
// unsubscribe exactly these two handlers.
void FirebaseInit::subscribePush() {
    auto* push = runtime().service<platform::PushMessaging>();
    if (!push) throw std::runtime_error("no push messaging service");
    engine::Ref<FirebaseInit> self = this;
    subscriptions_.push_back(push->onTokenReceived([self](const std::string& token) {
        if (self) self->OnTokenReceived(token);
    }));
    subscriptions_.push_back(push->onMessageReceived([self](const platform::PushMessage& message) {
        if (self) self->OnMessageReceived(message);
    }));
    engine::log().info("📨 Firebase Messaging Initialized");
}

void FirebaseInit::askNotificationPermission() {
    auto* permissions = runtime().service<platform::NotificationPermission>();
    if (!permissions) throw std::runtime_error("no permission service");
    if (permissions->isGranted(platform::kPostNotifications)) {
        engine::log().info("🔔 Notification permission already granted (Android)");
        return;
    }
    engine::log().info("🔔 Requesting notification permission (Android)...");
    // The answer is not waited for, and no later step here depends on it.
    permissions->request(platform::kPostNotifications);
}

void FirebaseInit::OnTokenReceived(const std::string& token) {
    (void)token;  // never logged, never kept
    engine::log().info("📨 Push registration token received");
}

void FirebaseInit::OnMessageReceived(const platform::PushMessage& message) {
    // A message with a visible notification has its title and body logged through logSafe, since
    // that text comes from outside the game. For a data-only message just the arrival is logged.
    if (message.notification) {
        engine::log().info("📩 Push Notification Received: {} - {}", engine::logSafe(message.notification->title),
                           engine::logSafe(message.notification->body));
        return;
    }
    engine::log().info("📩 Push Data Message Received");
}

}  // namespace Quorvath
