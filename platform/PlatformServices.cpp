/*
 * Builds the simulated device services and registers each with the runtime under its interface.
 * Services that keep state across starts receive a file path in the data folder, and the runtime
 * takes ownership of every service.
 */
#include "platform/PlatformServices.hpp"

#include <filesystem>

#include "engine/core/Runtime.hpp"
#include "platform/ads/SimulatedAdMediation.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"
#include "platform/analytics/SimulatedAnalyticsDependencies.hpp"
#include "platform/calendar/SimulatedRewardCalendar.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "platform/notifications/SimulatedNotificationPermission.hpp"
#include "platform/purchase/SimulatedPurchasing.hpp"
#include "platform/push/SimulatedPushMessaging.hpp"
#include "platform/review/SimulatedReviewFlow.hpp"

namespace platform {

namespace {
// A service's file in the data folder; empty (memory only) when the runtime has no folder.
std::filesystem::path dataFile(const engine::Runtime& runtime, const char* name) {
    // The empty path has to be passed on as it is: joining it with the name would give a relative
    // path, and the service would write into the working directory.
    return runtime.dataDir().empty() ? std::filesystem::path() : runtime.dataDir() / name;
}
}  // namespace

// The runtime's data and assets folders must be set before this call, since the paths are worked
// out here, once.
void installPlatformServices(engine::Runtime& runtime) {
    // Registered under the interface so callers find it as service<Analytics>().
    runtime.addService<Analytics>(
        std::make_unique<SimulatedAnalytics>(dataFile(runtime, SimulatedAnalytics::kFileName)));
    // Gets no file, so nothing here ties its state to the data folder.
    runtime.addService<AdMediation>(std::make_unique<SimulatedAdMediation>());
    runtime.addService<Purchasing>(
        std::make_unique<SimulatedPurchasing>(dataFile(runtime, SimulatedPurchasing::kFileName)));
    runtime.addService<ReviewFlow>(std::make_unique<SimulatedReviewFlow>());
    runtime.addService<WallClock>(std::make_unique<SimulatedWallClock>());
    // Takes the runtime itself as well as the assets folder, unlike the services built from a data
    // file alone.
    runtime.addService<RewardCalendar>(std::make_unique<SimulatedRewardCalendar>(runtime, runtime.assetsDir()));
    runtime.addService<AnalyticsDependencies>(std::make_unique<SimulatedAnalyticsDependencies>());
    runtime.addService<PushMessaging>(
        std::make_unique<SimulatedPushMessaging>(dataFile(runtime, SimulatedPushMessaging::kFileName)));
    runtime.addService<NotificationPermission>(std::make_unique<SimulatedNotificationPermission>(
        dataFile(runtime, SimulatedNotificationPermission::kFileName)));
}

}  // namespace platform
