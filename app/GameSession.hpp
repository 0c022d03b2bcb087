#pragma once
// One running game: the runtime with its store in the data folder and every service.
#include <memory>

#include "app/AppOptions.hpp"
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

private:
    AppOptions options_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace quorvath_app
