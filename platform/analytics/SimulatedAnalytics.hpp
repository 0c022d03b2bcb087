#pragma once
// Stand-in for the analytics SDK: keeps every event in memory (tests read them) and appends
// each one as a JSON line to a file. Values that name a device or a push token never reach
// the file or the log.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.hpp"

namespace platform {

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class SimulatedAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRedacted = "[redacted]";

    // `file` empty: events are kept in memory only.
    explicit SimulatedAnalytics(std::filesystem::path file = {});

    void logEvent(const std::string& name, const AnalyticsParams& params = {}) override;
    using Analytics::logEvent;
    void setUserId(const std::string& id) override { userId_ = id; }
    void setUserProperty(const std::string& name, const std::string& value) override { properties_[name] = value; }
    void setCollectionEnabled(bool on) override { collectionEnabled_ = on; }
    bool collectionEnabled() const override { return collectionEnabled_; }

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    const std::string& userId() const { return userId_; }
    const AnalyticsParams& userProperties() const { return properties_; }
    const std::filesystem::path& file() const { return file_; }
    void clear() { events_.clear(); }

    // A parameter whose name marks a device identifier or a push token.
    static bool isSensitive(const std::string& paramName);
    // The JSON line written for an event (sensitive values redacted).
    static std::string toJsonLine(const AnalyticsEvent& e);

private:
    void append(const AnalyticsEvent& e);

    std::filesystem::path file_;
    std::ofstream out_;
    bool fileFailed_ = false;
    std::vector<AnalyticsEvent> events_;
    std::string userId_;
    AnalyticsParams properties_;
    bool collectionEnabled_ = true;
};

}  // namespace platform
