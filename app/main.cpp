// quorvath: plays the game in a window, boots it headless at a fixed frame time, or drives
// it with a scenario.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>

#include "app/GameSession.hpp"
#include "app/HeadlessRun.hpp"
#include "app/LogJsonSink.hpp"
#include "app/OutputLines.hpp"
#include "app/WindowRun.hpp"
#include "app/scenario/ScenarioRunner.hpp"
#include "engine/base/Log.hpp"
#include "frontend/FrontEnd.hpp"
#include "frontend/GameWindow.hpp"

namespace {

using quorvath_app::AppOptions;

// Whether this run opens a window; says so in one line when a window was wanted but no
// display is there.
bool wantsWindow(const AppOptions& opt) {
    // The order matters: headless wins outright, then a scenario without an explicit --window
    // stays headless, and only then is a display looked for. An explicit --window therefore still
    // falls back to headless when no display is found.
    if (opt.display == AppOptions::Display::Headless) return false;
    if (opt.display == AppOptions::Display::Auto && opt.scenario) return false;
    if (frontend::GameWindow::displayPresent()) return true;
    engine::log().info("No display found: running headless (--headless runs so without this check)");
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the device's file-size limit then fails like a full disk, which the store
    // reports and survives, instead of ending the game on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    quorvath_app::AppOptions opt;
    opt.assetsDir = QUORVATH_ASSETS_DIR;
    CLI::App cli{"Quorvath: a 3D arcade chase game"};
    // Paths and the scenario name are parsed into plain strings and moved into the options after
    // parsing, so that an option left out can stay unset there. The assets folder starts from the
    // built-in one and keeps it unless --assets is given.
    std::string dataDir, assetsDir = opt.assetsDir.string(), scenario;
    cli.add_option("--data-dir", dataDir, "Folder holding the player's store (default: $XDG_DATA_HOME/quorvath)");
    cli.add_option("--assets", assetsDir, "Folder holding scenes, templates and string tables");
    cli.add_option("--seed", opt.seed, "Seed of the game's random source");
    cli.add_option("--scene", opt.scene,
                   "Scene to start in (default \"Boot\", which reaches \"Main Menu\" after the intro)");
    cli.add_option("--seconds", opt.seconds, "Seconds of frames to run headless")->check(CLI::PositiveNumber);
    // The range runs from 1000 frames per second down to about 3.
    cli.add_option("--frame", opt.frame, "Fixed frame time in seconds")->check(CLI::Range(0.001, 0.3334));
    cli.add_option("--scenario", scenario, "Scenario file (JSON) to run; prints a JSON line per read");
    cli.add_flag("--log-json", opt.logJson, "Print log lines to stdout as JSON lines instead of stderr");
    bool window = false, headless = false;
    std::string size, screenshot;
    auto* windowFlag = cli.add_flag("--window", window, "Play in a window (the default when a display is present)");
    cli.add_flag("--headless", headless, "Run without a window (the default without a display, and for scenarios)")
        ->excludes(windowFlag);
    cli.add_option("--size", size, "Window size in pixels, WxH (default 1280x720)")
        ->check(CLI::Validator(
            [](std::string& s) {
                int w = 0, h = 0;
                char x = 0, extra = 0;
                // The fourth conversion catches trailing text: "1280x720" gives exactly 3 matches,
                // "1280x720p" gives 4 and "1280" gives 1, so the last two are refused.
                if (std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
                    h < 16 || w > 8192 || h > 8192)
                    return std::string("expected WxH in pixels, such as 1280x720");
                // An empty result tells CLI11 that the value is accepted.
                return std::string();
            },
            "WxH"));
    cli.add_option("--screenshot", screenshot, "Write the window's last frame to this PNG file at the end of the run");
    // On a parse error or --help this macro returns from main, so nothing below runs with
    // half-read options.
    CLI11_PARSE(cli, argc, argv);
    // The two flags exclude each other, so at most one of these lines applies. With neither, the
    // display setting keeps its default.
    if (window) opt.display = quorvath_app::AppOptions::Display::Window;
    if (headless) opt.display = quorvath_app::AppOptions::Display::Headless;
    // The validator has already passed the text, so both numbers are there; the x between them is
    // read and discarded.
    if (!size.empty()) std::sscanf(size.c_str(), "%d%*c%d", &opt.width, &opt.height);
    if (!screenshot.empty()) opt.screenshot = screenshot;
    // Asks the parser, since the value alone cannot tell a given number from the default. In a
    // window this picks fixed frames over real time.
    opt.secondsGiven = cli.count("--seconds") > 0;
    opt.dataDir = dataDir;
    opt.assetsDir = assetsDir;
    if (!scenario.empty()) opt.scenario = scenario;

    // Every loader reports bad data itself; this only keeps anything missed from ending the
    // process without a word.
    try {
        quorvath_app::OutputLines out;
        std::optional<quorvath_app::LogJsonSink> jsonLog;
        // The sink writes through out, so out is declared before it and destroyed after it.
        // Setting it up ahead of the session means lines logged while the session is built go
        // through it too.
        if (opt.logJson) jsonLog.emplace(out);
        quorvath_app::GameSession session(opt);
        if (wantsWindow(opt)) {
            std::string error;
            // The front end works on the session's runtime. Declared after the session, it is
            // destroyed first on every way out of this block.
            auto front = frontend::FrontEnd::open(session.runtime(), {"Quorvath", opt.width, opt.height, true}, error);
            if (!front) {
                engine::log().error("Could not open the window: {}", error);
                return 1;
            }
            if (!opt.scenario) return quorvath_app::runWindow(session, *front);
            return quorvath_app::runScenarioInWindow(session, *front, out);
        }
        // Only a warning: the run goes on and its exit code is not affected.
        if (opt.screenshot) engine::log().warning("--screenshot needs a window; this run is headless");
        if (!opt.scenario) return quorvath_app::runHeadless(session);
        // The same runner as in a window but with no frame hook, so frames are stepped without
        // being drawn.
        quorvath_app::ScenarioRunner runner(session.runtime(), opt.frame, out,
                                            [&session] { return session.analyticsEvents(); });
        return runner.runFile(*opt.scenario, opt.scene, quorvath_app::GameSession::defaultScene());
    } catch (const std::exception& e) {
        engine::log().error("Stopped: {}", e.what());
        return 1;
    }
}
