#pragma once
// Runs a scene in a window. With a number of seconds it steps that many fixed frames and
// ends (tests, screenshots); without, it plays on real time at the device's frame-rate cap
// until the window is closed. Either way the status line prints each game second.
#include "app/GameSession.hpp"
#include "app/OutputLines.hpp"

namespace frontend {
class FrontEnd;
}

namespace quorvath_app {

// Returns the process exit code.
int runWindow(GameSession& session, frontend::FrontEnd& window);
// Runs the options' scenario, drawing each frame it steps; the screenshot, when asked for,
// is of its last frame.
int runScenarioInWindow(GameSession& session, frontend::FrontEnd& window, OutputLines& out);

}  // namespace quorvath_app
