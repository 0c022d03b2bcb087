#pragma once
// Installs the platform stand-ins (device SDK services) on a runtime.
namespace engine {
class Runtime;
}

namespace platform {

void installPlatformServices(engine::Runtime& runtime);

}  // namespace platform
