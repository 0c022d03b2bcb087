/*
 * Plays the store's side of a review flow with scripted codes and a delay. Each manager only
 * forwards to the service that made it, so the script queues, the counters and the set of unspent
 * serials are shared by its managers. A request or launch picks its code at the call and posts a
 * closure that later fills the operation it returned. Those closures are handed out from
 * beginFrame, so an operation stays undone until frames run. A successful request adds a serial to
 * the set and a launch takes it out.
 */
#include "platform/review/SimulatedReviewFlow.hpp"

#include <array>
#include <utility>

#include "engine/base/Time.hpp"

namespace platform {

namespace {

constexpr std::array<std::pair<ReviewErrorCode, const char*>, 5> kNames{{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::StoreNotFound, "StoreNotFound"},
    {ReviewErrorCode::NetworkError, "NetworkError"},
    {ReviewErrorCode::InvalidRequest, "InvalidRequest"},
    {ReviewErrorCode::InternalError, "InternalError"},
}};

// The manager the game holds for one flow; the service does the work.
class SimulatedReviewManager : public ReviewManager {
public:
    explicit SimulatedReviewManager(SimulatedReviewFlow& service) : service_(service) {}
    std::shared_ptr<ReviewOperation> requestReviewFlow() override { return service_.request(); }
    std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewInfo& info) override { return service_.launch(info); }

private:
    // A plain reference, so a manager must not be used once its service is gone.
    SimulatedReviewFlow& service_;
};

}  // namespace

const char* reviewErrorName(ReviewErrorCode code) {
    for (auto& [c, name] : kNames)
        if (c == code) return name;
    return "Unknown";
}

std::optional<ReviewErrorCode> reviewErrorFromName(const std::string& name) {
    for (auto& [c, n] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

std::shared_ptr<ReviewManager> SimulatedReviewFlow::createManager() {
    return std::make_shared<SimulatedReviewManager>(*this);
}

void SimulatedReviewFlow::beginFrame(const engine::Time& time) { results_.deliver(time.realtimeSinceStartup); }

ReviewErrorCode SimulatedReviewFlow::nextAnswer(std::deque<ReviewErrorCode>& answers) {
    // An empty script means success, so only the failures need scripting.
    if (answers.empty()) return ReviewErrorCode::NoError;
    const ReviewErrorCode code = answers.front();
    answers.pop_front();
    return code;
}

std::shared_ptr<ReviewOperation> SimulatedReviewFlow::request() {
    ++requests_;
    auto op = std::make_shared<ReviewOperation>();
    // The code is taken now, not at delivery: one scripted while this request is pending goes to
    // the next request.
    const ReviewErrorCode code = nextAnswer(requestAnswers_);
    results_.post(kRequestSeconds, [this, op, code] {
        op->error = code;
        if (code == ReviewErrorCode::NoError) {
            // Serials are issued at delivery and only on success: after one failed and one good
            // request the good one holds 1. A failed request finishes with info empty.
            op->info = ReviewInfo{nextSerial_++};
            unusedInfos_.insert(op->info->serial);
        }
        op->isDone = true;
    });
    return op;
}

std::shared_ptr<ReviewOperation> SimulatedReviewFlow::launch(const ReviewInfo& info) {
    ++launches_;
    auto op = std::make_shared<ReviewOperation>();
    // The record is spent when the launch begins, whatever it answers.
    const bool valid = unusedInfos_.erase(info.serial) > 0;
    // The scripted code is taken even when the record is invalid. With NetworkError queued, a
    // launch with a spent record answers InvalidRequest, and the launch after it no longer gets
    // NetworkError.
    const ReviewErrorCode scripted = nextAnswer(launchAnswers_);
    const ReviewErrorCode code = valid ? scripted : ReviewErrorCode::InvalidRequest;
    results_.post(kLaunchSeconds, [this, op, code] {
        op->error = code;
        if (code == ReviewErrorCode::NoError) ++completed_;
        op->isDone = true;
    });
    return op;
}

}  // namespace platform
