#include "platform/notifications/SimulatedNotificationPermission.hpp"

#include "engine/base/Time.hpp"

namespace platform {

bool SimulatedNotificationPermission::isGranted(const std::string& permission) const {
    auto it = granted_.find(permission);
    return it != granted_.end() && it->second;
}

void SimulatedNotificationPermission::request(const std::string& permission) {
    requests_.push_back(permission);
    const bool grant = answer_;
    results_.post(kAnswerSeconds, [this, permission, grant] { granted_[permission] = grant; });
}

void SimulatedNotificationPermission::beginFrame(const engine::Time& time) {
    results_.deliver(time.realtimeSinceStartup);
}

}  // namespace platform
