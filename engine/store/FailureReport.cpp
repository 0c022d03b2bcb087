/*
 * Counts failures in a run and decides which ones reach the log; a success ends the run and also
 * clears markReported().
 */
#include "engine/store/FailureReport.hpp"

#include "engine/base/Log.hpp"

namespace engine {

void FailureReport::failed(const std::string& detail) {
    ++failures_;
    if (!reported_) {
        reported_ = true;
        log().error("{}: {}", subject_, detail);
        return;
    }
    // Failure 1 is logged in full, 2 to 100 are silent, and 101 logs "100 more failures".
    if (++unreported_ < kSummaryEvery) return;
    log().error("{}: {} more failures (last: {})", subject_, unreported_, detail);
    unreported_ = 0;
}

void FailureReport::succeeded() {
    if (failures_ > 0 && reported_) log().info("{}: working again after {} failures", subject_, failures_);
    failures_ = 0;
    unreported_ = 0;
    reported_ = false;
}

}  // namespace engine
