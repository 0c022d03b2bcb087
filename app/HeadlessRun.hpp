#pragma once
// Runs a scene at a fixed frame time for a number of game seconds, as fast as it can.
#include "app/GameSession.hpp"

namespace quorvath_app {

// Returns the process exit code.
int runHeadless(GameSession& session);

}  // namespace quorvath_app
