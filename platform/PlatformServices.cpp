#include "platform/PlatformServices.hpp"

#include <memory>

#include "engine/core/Runtime.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"

namespace platform {

void installPlatformServices(engine::Runtime& runtime) {
    // Registered under the interface so callers find it as service<Analytics>().
    std::filesystem::path file;
    if (!runtime.dataDir().empty()) file = runtime.dataDir() / SimulatedAnalytics::kFileName;
    runtime.addService<Analytics>(std::make_unique<SimulatedAnalytics>(std::move(file)));
}

}  // namespace platform
