#include "game/shell/SocialMenuManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(SocialMenuManager);

void SocialMenuManager::reflect(engine::TypeBuilder<SocialMenuManager>& t) {
    t.method("SocialButtonClicked", &SocialMenuManager::SocialButtonClicked);
}

void SocialMenuManager::SocialButtonClicked(const std::string& url) {
    auto* device = runtime().service<engine::Device>();
    if (!device) {
        engine::log().warning("No device service: the link is not opened");
        return;
    }
    device->openUrl(url);
}

}  // namespace Quorvath
