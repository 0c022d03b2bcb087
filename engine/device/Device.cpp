/*
 * Answers device questions partly from its own state and partly from other services of the
 * Runtime. Screen size and the mobile flag are looked up on each call, so a service added later is
 * picked up, while the platform name and language are fixed at construction until a setter changes
 * them. Opening a page passes UrlPolicy first, then the record, then the opener if one is set.
 */
#include "engine/device/Device.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/DeviceId.hpp"
#include "engine/device/Screen.hpp"
#include "engine/device/SystemLanguage.hpp"
#include "engine/device/UrlPolicy.hpp"
#include "engine/input/Input.hpp"

namespace engine {

namespace {
const char* buildPlatform() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}
}  // namespace

Device::Device(Runtime& runtime)
    : runtime_(runtime), platformName_(buildPlatform()), systemLanguage_(SystemLanguage::fromEnvironment()) {}

bool Device::isMobilePlatform() const {
    auto* input = runtime_.service<Input>();
    return input && input->mobilePlatform();
}

int Device::screenWidth() const {
    auto* s = runtime_.service<Screen>();
    // Without a Screen service, a default-constructed one supplies the size, here 1080 wide.
    return s ? s->width() : Screen().width();
}

int Device::screenHeight() const {
    auto* s = runtime_.service<Screen>();
    return s ? s->height() : Screen().height();
}

int Device::targetFrameRate() const { return runtime_.time().targetFrameRate; }

void Device::setTargetFrameRate(int fps) { runtime_.time().targetFrameRate = fps > 0 ? fps : -1; }

const std::string& Device::uniqueDeviceId() {
    // The data folder is not touched until the id is first asked for; later calls return the
    // cached copy.
    if (!deviceId_) deviceId_ = DeviceId::loadOrCreate(runtime_.dataDir());
    return *deviceId_;
}

bool Device::openUrl(const std::string& url) {
    std::string reason;
    if (!UrlPolicy::allows(url, reason)) {
        log().error("Refused to open \"{}\": {}", UrlPolicy::printable(url), reason);
        return false;
    }
    // Recorded before the opener runs, so an address it fails to hand over stays in the list too.
    openedUrls_.push_back(url);
    if (!opener_) {
        log().info("Opening URL {} (headless: recorded only)", UrlPolicy::printable(url));
        return true;
    }
    log().info("Opening URL {}", UrlPolicy::printable(url));
    if (!opener_(url)) {
        log().error("The system could not open {}", UrlPolicy::printable(url));
        return false;
    }
    return true;
}

}  // namespace engine
