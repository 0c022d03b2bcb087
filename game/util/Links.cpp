/*
 * Opens a link through the device service and passes on its answer; without the service it warns
 * and returns false.
 */
#include "game/util/Links.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"

namespace Quorvath::links {

bool openLink(engine::Runtime& runtime, const std::string& url, const char* what) {
    auto* device = runtime.service<engine::Device>();
    if (!device) {
        engine::log().warning("No device service: the {} is not opened", what);
        return false;
    }
    return device->openUrl(url);
}

}  // namespace Quorvath::links
