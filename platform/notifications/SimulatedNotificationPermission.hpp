#pragma once
// Stand-in for the system's permissions: nothing is granted until the player answers a
// request. A request shows the dialog; the player's answer (grant unless scripted otherwise)
// is recorded kAnswerSeconds of real time later, between frames. As the system does, it keeps
// the answers across starts, in kFileName in the data folder (in memory only without one).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.hpp"
#include "platform/ServiceFile.hpp"
#include "platform/notifications/NotificationPermission.hpp"

namespace platform {

class SimulatedNotificationPermission : public NotificationPermission {
public:
    static constexpr double kAnswerSeconds = 0.5;
    static constexpr const char* kFileName = "permissions.json";

    // Reads the answers kept in `file`; an unreadable file is one error line and nothing granted.
    explicit SimulatedNotificationPermission(std::filesystem::path file = {});

    bool isGranted(const std::string& permission) const override;
    void request(const std::string& permission) override;
    void beginFrame(const engine::Time& time) override;

    // Sets the permission as the system holds it now (a player who granted it in an earlier run).
    void setGranted(const std::string& permission, bool granted);
    // The answer the player gives to the next dialogs.
    void setAnswer(bool grant) { answer_ = grant; }
    // Every permission asked for, in order.
    const std::vector<std::string>& requests() const { return requests_; }

private:
    void save() const;

    ServiceFile file_;
    MainThreadQueue results_;
    std::map<std::string, bool> granted_;
    std::vector<std::string> requests_;
    bool answer_ = true;
};

}  // namespace platform
