#pragma once
// Stand-in for the analytics SDK: keeps every event in memory (tests read them) and appends
// each one as a JSON line to a file. Values that name a device or a push token never reach
// the file or the log. The file is bounded: past kMaxFileBytes it becomes "<file>.1"
// (replacing the older one) and a new file starts. A FIFO or other special file where
// the file belongs is refused (never opened in a way that could block).
#include <cstdint>
#include <filesystem>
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
    static constexpr const char* kRotatedSuffix = ".1";
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1024} * 1024;

    // `file` empty: events are kept in memory only.
    explicit SimulatedAnalytics(std::filesystem::path file = {}, std::uintmax_t maxFileBytes = kMaxFileBytes);
    ~SimulatedAnalytics() override;
    SimulatedAnalytics(const SimulatedAnalytics&) = delete;
    SimulatedAnalytics& operator=(const SimulatedAnalytics&) = delete;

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
    bool openFile();
    void closeFile();
    // Moves a full file to "<file>.1"; false when that fails (then the file stops).
    bool rotate();
    void fail(const char* what, const std::string& why);

    std::filesystem::path file_;
    std::uintmax_t maxFileBytes_;
    int fd_ = -1;
    std::uintmax_t fileBytes_ = 0;  // size of the open file
    bool fileFailed_ = false;
    std::vector<AnalyticsEvent> events_;
    std::string userId_;
    AnalyticsParams properties_;
    bool collectionEnabled_ = true;
};

}  // namespace platform
