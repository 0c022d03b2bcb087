#pragma once
// The analytics service the game logs to: named events with string parameters, the user
// id, user properties and the collection switch. Installed as a runtime service under this
// interface: runtime.service<platform::Analytics>().
#include <map>
#include <string>

#include "engine/core/RuntimeService.hpp"

namespace platform {

using AnalyticsParams = std::map<std::string, std::string>;

class Analytics : public engine::RuntimeService {
public:
    ~Analytics() override = default;

    virtual void logEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
    // One event with a single string parameter, the common case.
    void logEvent(const std::string& name, const std::string& param, const std::string& value) {
        logEvent(name, AnalyticsParams{{param, value}});
    }
    virtual void setUserId(const std::string& id) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    // While off, events are dropped.
    virtual void setCollectionEnabled(bool on) = 0;
    virtual bool collectionEnabled() const = 0;
};

}  // namespace platform
