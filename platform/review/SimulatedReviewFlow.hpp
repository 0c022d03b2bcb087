#pragma once
// Stand-in for the store's review flow: a request answers after kRequestSeconds, a launch
// (the store's review sheet on screen) after kLaunchSeconds of real time, both on the main
// thread between frames. Each answer is NoError unless a test or scenario scripted the next
// one. A review-info record serves one launch; a second launch with it, or one with a record
// this service never issued, fails with InvalidRequest.
#include <deque>
#include <memory>
#include <set>

#include "platform/MainThreadQueue.hpp"
#include "platform/review/ReviewFlow.hpp"

namespace platform {

class SimulatedReviewFlow : public ReviewFlow {
public:
    static constexpr double kRequestSeconds = 0.2;
    static constexpr double kLaunchSeconds = 1.0;

    std::shared_ptr<ReviewManager> createManager() override;
    void beginFrame(const engine::Time& time) override;

    // The answer of the next request (or launch) not yet answered; later ones queue up.
    void scriptRequest(ReviewErrorCode code) { requestAnswers_.push_back(code); }
    void scriptLaunch(ReviewErrorCode code) { launchAnswers_.push_back(code); }

    int requestCount() const { return requests_; }
    int launchCount() const { return launches_; }
    // Launches that showed the review sheet and finished without an error.
    int completedReviews() const { return completed_; }

    // Used by the managers this service creates.
    std::shared_ptr<ReviewOperation> request();
    std::shared_ptr<ReviewOperation> launch(const ReviewInfo& info);

private:
    ReviewErrorCode nextAnswer(std::deque<ReviewErrorCode>& answers);

    MainThreadQueue results_;
    std::deque<ReviewErrorCode> requestAnswers_;
    std::deque<ReviewErrorCode> launchAnswers_;
    std::set<long> unusedInfos_;  // issued and not yet launched
    long nextSerial_ = 1;
    int requests_ = 0;
    int launches_ = 0;
    int completed_ = 0;
};

}  // namespace platform
