/*
 * Keeps the answers to permission requests in a map, filled from a small JSON file at construction
 * and written back whole at each change. A request queues its answer, beginFrame delivers it once
 * the frame's real time has reached it, and it ends in setGranted, the same path a direct change
 * takes. Without frames no request is answered.
 */
#include "platform/notifications/SimulatedNotificationPermission.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Time.hpp"

namespace platform {

namespace {
constexpr const char* kAnswersKey = "answers";
}

SimulatedNotificationPermission::SimulatedNotificationPermission(std::filesystem::path file) : file_(std::move(file)) {
    std::string error;
    const auto data = file_.read(error);
    if (!error.empty()) {
        engine::log().error("[Permissions] {}; nothing granted", error);
        return;
    }
    if (!data) return;
    const engine::Json answers = data->value(kAnswersKey, engine::Json::object());
    if (!answers.is_object()) {
        engine::log().error("[Permissions] {}: \"{}\" is not an object; nothing granted", file_.path().string(),
                            kAnswersKey);
        return;
    }
    for (const auto& [permission, granted] : answers.items())
        if (granted.is_boolean()) granted_[permission] = granted.get<bool>();
}

bool SimulatedNotificationPermission::isGranted(const std::string& permission) const {
    auto it = granted_.find(permission);
    // A permission nobody has answered yet reads the same as a refused one: false.
    return it != granted_.end() && it->second;
}

void SimulatedNotificationPermission::request(const std::string& permission) {
    requests_.push_back(permission);
    // The answer is fixed when the dialog opens, so a setAnswer made while it is up counts only
    // for later requests.
    const bool grant = answer_;
    results_.post(kAnswerSeconds, [this, permission, grant] { setGranted(permission, grant); });
}

void SimulatedNotificationPermission::setGranted(const std::string& permission, bool granted) {
    granted_[permission] = granted;
    save();
}

void SimulatedNotificationPermission::beginFrame(const engine::Time& time) {
    results_.deliver(time.realtimeSinceStartup);
}

void SimulatedNotificationPermission::save() const {
    engine::Json answers = engine::Json::object();
    for (const auto& [permission, granted] : granted_) answers[permission] = granted;
    std::string error;
    if (!file_.write({{kAnswersKey, answers}}, error))
        engine::log().error("[Permissions] {}; the answer holds until the game ends", error);
}

}  // namespace platform
