#include "platform/analytics/SimulatedAnalyticsDependencies.hpp"

#include "engine/base/Time.hpp"

namespace platform {

std::shared_ptr<DependencyCheck> SimulatedAnalyticsDependencies::checkAndFix() {
    ++checks_;
    auto check = std::make_shared<DependencyCheck>();
    results_.schedule(kCheckSeconds, [check, status = status_] {
        check->status = status;
        check->isDone = true;
    });
    return check;
}

void SimulatedAnalyticsDependencies::beginFrame(const engine::Time& time) {
    results_.deliverDue(time.realtimeSinceStartup);
}

}  // namespace platform
