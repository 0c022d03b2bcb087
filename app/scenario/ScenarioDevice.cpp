/*
 * Sets the system language on the engine's device service from a step whose shape was checked
 * beforehand, leaving a missing service as the one error at run time.
 */
#include "app/scenario/ScenarioDevice.hpp"

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"

namespace quorvath_app {

const ScenarioNames& ScenarioDevice::names() {
    // The read check can be null because no read name is declared that could lead to it.
    static const ScenarioNames n{{{"device", {}}}, &checkVerb, {}, nullptr};
    return n;
}

std::optional<std::string> ScenarioDevice::checkVerb(const std::string& verb, const engine::Json& step) {
    const engine::Json& arg = step[verb];
    // Exactly one key, and that key is "language", so stray keys are refused too.
    if (!arg.is_object() || arg.size() != 1 || !arg.contains("language") || !arg["language"].is_string())
        return "device needs {\"language\": NAME}, such as {\"language\": \"French\"}";
    return std::nullopt;
}

std::optional<std::string> ScenarioDevice::run(const std::string& verb, const engine::Json& step) {
    auto* device = c_.runtime.service<engine::Device>();
    if (!device) return "no device service";
    device->setSystemLanguage(step[verb]["language"].get<std::string>());
    return std::nullopt;
}

}  // namespace quorvath_app
