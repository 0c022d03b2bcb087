/*
 * Sets the device's system language for a scenario. check() judges only the argument's shape,
 * while run() needs the runtime's device service and returns an error without one.
 */
#include "app/ScenarioDevice.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"

namespace quorvath_app {

bool ScenarioDevice::handles(const std::string& verb) { return verb == "device"; }

std::optional<std::string> ScenarioDevice::check(const std::string& verb, const engine::Json& arg) {
    if (!handles(verb)) return "unknown verb \"" + verb + "\"";
    // contains() comes before the lookup because indexing a const object by a missing key is
    // undefined.
    if (!arg.is_object() || arg.size() != 1 || !arg.contains("language") || !arg["language"].is_string())
        return "device needs {\"language\": NAME}, such as {\"language\": \"French\"}";
    return std::nullopt;
}

std::optional<std::string> ScenarioDevice::run(const std::string& verb, const engine::Json& arg) {
    if (!handles(verb)) return "unknown verb \"" + verb + "\"";
    auto* device = rt_.service<engine::Device>();
    if (!device) return "no device service";
    // Relies on check() having accepted arg; the key is not tested again.
    device->setSystemLanguage(arg["language"].get<std::string>());
    return std::nullopt;
}

}  // namespace quorvath_app
