#pragma once
// The store's in-app review flow: a review manager requests a flow (an asynchronous operation
// that yields a review-info record or an error code), then launches it with that record (an
// asynchronous operation that yields nothing or an error code). Installed as a runtime
// service under this interface: runtime.service<platform::ReviewFlow>().
#include <memory>
#include <optional>
#include <string>

#include "engine/core/RuntimeService.hpp"

namespace platform {

// Error codes have names; 0 means no error.
enum class ReviewErrorCode { NoError = 0, StoreNotFound = 1, NetworkError = 2, InvalidRequest = 3, InternalError = 4 };

const char* reviewErrorName(ReviewErrorCode code);
// The code of a name ("NoError", "NetworkError"...); nullopt for an unknown name.
std::optional<ReviewErrorCode> reviewErrorFromName(const std::string& name);

// What a successful request yields; good for one launch.
struct ReviewInfo {
    long serial = 0;
};

// One asynchronous step of the flow. Poll isDone; then error, and info for a request.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;
};

class ReviewManager {
public:
    virtual ~ReviewManager() = default;
    virtual std::shared_ptr<ReviewOperation> requestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewFlow : public engine::RuntimeService {
public:
    ~ReviewFlow() override = default;
    // A new manager for one review flow.
    virtual std::shared_ptr<ReviewManager> createManager() = 0;
};

}  // namespace platform
