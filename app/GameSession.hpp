#pragma once
// One running game: the runtime with its store in the data folder and every service.
#include <functional>
#include <memory>
#include <vector>

#include "app/AppOptions.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"

namespace quorvath_app {

class GameSession {
public:
    explicit GameSession(const AppOptions& options);
    ~GameSession();

    engine::Runtime& runtime() { return *runtime_; }
    const AppOptions& options() const { return options_; }
    // The scene a run starts in when none is named.
    static const char* defaultScene();
    // Loads the scene the options name, else the default one; false after one error line.
    bool loadStartScene();

    // Every analytics event the game has recorded so far, oldest first, as JSON objects
    // ({"name": ..., "params": {...}}). The session reads the simulated analytics service's
    // record; another source (a different service, a test) can take its place.
    using AnalyticsEvents = std::function<std::vector<engine::Json>()>;
    void setAnalyticsEvents(AnalyticsEvents source) { analyticsEvents_ = std::move(source); }
    std::vector<engine::Json> analyticsEvents() const;

private:
    void useRecordedAnalytics();

    AppOptions options_;
    std::unique_ptr<engine::Runtime> runtime_;
    AnalyticsEvents analyticsEvents_;
};

}  // namespace quorvath_app
