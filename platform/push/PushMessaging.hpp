#pragma once
// Push messaging: a registration token for this install, and messages from the push server
// (data only, or also carrying a notification with a title and a body). Both events arrive on
// the main thread. Installed as a runtime service under this interface:
// runtime.service<platform::PushMessaging>().
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/RuntimeService.hpp"

namespace platform {

struct PushNotification {
    std::string title;
    std::string body;
};

struct PushMessage {
    std::map<std::string, std::string> data;
    std::optional<PushNotification> notification;
};

class PushMessaging : public engine::RuntimeService {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    ~PushMessaging() override = default;
    // Subscriptions last for the process; each returns an id for unsubscribing.
    virtual int onTokenReceived(TokenHandler handler) = 0;
    virtual int onMessageReceived(MessageHandler handler) = 0;
    virtual void unsubscribe(int id) = 0;
};

}  // namespace platform
