/*
 * Hands out a pending check at once and completes it from a later beginFrame().
 */
#include "platform/analytics/SimulatedAnalyticsDependencies.hpp"

#include "engine/base/Time.hpp"

namespace platform {

std::shared_ptr<DependencyCheck> SimulatedAnalyticsDependencies::checkAndFix() {
    ++checks_;
    auto check = std::make_shared<DependencyCheck>();
    // The status is copied now, so a later setStatus() leaves this check unchanged.
    results_.post(kCheckSeconds, [check, status = status_] {
        check->status = status;
        check->isDone = true;
    });
    return check;
}

void SimulatedAnalyticsDependencies::beginFrame(const engine::Time& time) {
    results_.deliver(time.realtimeSinceStartup);
}

}  // namespace platform
