#include "platform/analytics/SimulatedAnalytics.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/base/Log.hpp"
#include "engine/base/Json.hpp"

namespace platform {

SimulatedAnalytics::SimulatedAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void SimulatedAnalytics::logEvent(const std::string& name, const AnalyticsParams& params) {
    if (!collectionEnabled_) return;
    if (name.empty()) {
        engine::log().error("[Analytics] event without a name dropped");
        return;
    }
    events_.push_back({name, params});
    append(events_.back());
}

bool SimulatedAnalytics::isSensitive(const std::string& paramName) {
    std::string n = paramName;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::erase(n, '_');
    std::erase(n, '-');
    return n.find("deviceid") != std::string::npos || n.find("token") != std::string::npos;
}

std::string SimulatedAnalytics::toJsonLine(const AnalyticsEvent& e) {
    engine::Json params = engine::Json::object();
    for (auto& [k, v] : e.params) params[k] = isSensitive(k) ? std::string(kRedacted) : v;
    engine::Json line = {{"name", e.name}, {"params", params}};
    // Invalid UTF-8 in a value becomes U+FFFD instead of throwing.
    return line.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

void SimulatedAnalytics::append(const AnalyticsEvent& e) {
    if (file_.empty() || fileFailed_) return;
    if (!out_.is_open()) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        out_.open(file_, std::ios::app);
        if (!out_) {
            fileFailed_ = true;
            engine::log().error("[Analytics] cannot open {}; events stay in memory", file_.string());
            return;
        }
    }
    out_ << toJsonLine(e) << '\n';
    out_.flush();
    if (!out_) {
        fileFailed_ = true;
        engine::log().error("[Analytics] cannot write {}; events stay in memory", file_.string());
    }
}

}  // namespace platform
