#pragma once
// The operating system's runtime permissions (the notification permission among them): ask
// whether one is granted, or ask the player for it; the answer arrives later and nobody has
// to wait for it. Installed as a runtime service under this interface:
// runtime.service<platform::NotificationPermission>().
#include <string>

#include "engine/core/RuntimeService.hpp"

namespace platform {

inline constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

class NotificationPermission : public engine::RuntimeService {
public:
    ~NotificationPermission() override = default;
    virtual bool isGranted(const std::string& permission) const = 0;
    // Shows the system's permission dialog; the player's answer is recorded by the system.
    virtual void request(const std::string& permission) = 0;
};

}  // namespace platform
