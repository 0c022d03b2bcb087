#pragma once
// Stand-in for the dependency check: it ends kCheckSeconds of real time later, between
// frames, with Available unless a test or scenario scripted a failure's name.
#include <string>

#include "platform/MainThreadQueue.hpp"
#include "platform/analytics/AnalyticsDependencies.hpp"

namespace platform {

class SimulatedAnalyticsDependencies : public AnalyticsDependencies {
public:
    static constexpr double kCheckSeconds = 0.4;

    std::shared_ptr<DependencyCheck> checkAndFix() override;
    void beginFrame(const engine::Time& time) override;

    // The status the following checks end with.
    void setStatus(std::string status) { status_ = std::move(status); }
    int checkCount() const { return checks_; }

private:
    MainThreadQueue results_;
    std::string status_ = DependencyCheck::kAvailable;
    int checks_ = 0;
};

}  // namespace platform
