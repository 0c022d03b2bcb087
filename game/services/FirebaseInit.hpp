#pragma once
// Starts the analytics and push-messaging services once per process: the dependency check
// runs in the background while the game goes on; then the analytics user is tagged as a
// developer device or a regular one, "app_start" is logged, the push events are subscribed
// and the notification permission is asked for. Neither the device id nor the push token is
// ever written to the log.
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace platform {
struct PushMessage;
}

namespace Quorvath {

class FirebaseInit : public engine::Behaviour {
public:
    static constexpr const char* kSettingsFile = "settings/services.json";
    static constexpr const char* kDevicesKey = "developerDevices";
    static constexpr const char* kDevUserId = "dev-device";
    static constexpr const char* kExceptionLog = "🔥 Firebase Initialization Exception: ";

    // The living start-up object; a later one destroys itself.
    static inline engine::Ref<FirebaseInit> instance;

    // Unique ids of the developers' devices; when none are set on the component, those of
    // the settings file.
    std::vector<std::string> devDeviceIds;

    static void reflect(engine::TypeBuilder<FirebaseInit>& t);

    void created() override;
    void start() override;
    void destroyed() override;

    engine::Routine InitializeFirebase(std::string currentDeviceId);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage& message);

private:
    void readConfiguredDevices();
    void startAnalytics(const std::string& currentDeviceId);
    void subscribePush();
    void askNotificationPermission();

    std::vector<int> subscriptions_;
    bool duplicate_ = false;
};

}  // namespace Quorvath
