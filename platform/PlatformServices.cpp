#include "platform/PlatformServices.hpp"

#include <filesystem>

#include "engine/core/Runtime.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"
#include "platform/analytics/SimulatedAnalyticsDependencies.hpp"
#include "platform/calendar/SimulatedRewardCalendar.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "platform/notifications/SimulatedNotificationPermission.hpp"
#include "platform/push/SimulatedPushMessaging.hpp"
#include "platform/review/SimulatedReviewFlow.hpp"

namespace platform {

void installPlatformServices(engine::Runtime& runtime) {
    std::filesystem::path file;
    if (!runtime.dataDir().empty()) file = runtime.dataDir() / SimulatedAnalytics::kFileName;
    runtime.addService<Analytics>(std::make_unique<SimulatedAnalytics>(std::move(file)));
    runtime.addService<ReviewFlow>(std::make_unique<SimulatedReviewFlow>());
    runtime.addService<WallClock>(std::make_unique<SimulatedWallClock>());
    runtime.addService<RewardCalendar>(std::make_unique<SimulatedRewardCalendar>(runtime, runtime.assetsDir()));
    runtime.addService<AnalyticsDependencies>(std::make_unique<SimulatedAnalyticsDependencies>());
    runtime.addService<PushMessaging>(std::make_unique<SimulatedPushMessaging>());
    runtime.addService<NotificationPermission>(std::make_unique<SimulatedNotificationPermission>());
}

}  // namespace platform
