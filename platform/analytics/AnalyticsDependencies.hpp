#pragma once
// The analytics and push services' dependency check: an asynchronous operation that ends
// with a status, Available or the name of what is missing. Installed as a runtime service
// under this interface: runtime.service<platform::AnalyticsDependencies>().
#include <memory>
#include <string>

#include "engine/core/RuntimeService.hpp"

namespace platform {

struct DependencyCheck {
    static constexpr const char* kAvailable = "Available";
    bool isDone = false;
    std::string status;  // kAvailable, or a failure's name ("UnavailableMissing"...)
    bool available() const { return status == kAvailable; }
};

class AnalyticsDependencies : public engine::RuntimeService {
public:
    ~AnalyticsDependencies() override = default;
    virtual std::shared_ptr<DependencyCheck> checkAndFix() = 0;
};

}  // namespace platform
