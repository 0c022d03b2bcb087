// quorvath: boots the game headless at a fixed frame time, or drives it with a scenario.
#include <CLI/CLI.hpp>
#include <exception>
#include <optional>

#include "app/GameSession.hpp"
#include "app/HeadlessRun.hpp"
#include "app/LogJsonSink.hpp"
#include "app/OutputLines.hpp"
#include "app/ScenarioRunner.hpp"
#include "engine/base/Log.hpp"

int main(int argc, char** argv) {
    quorvath_app::AppOptions opt;
    opt.assetsDir = QUORVATH_ASSETS_DIR;
    CLI::App cli{"Quorvath: a 3D arcade chase game"};
    std::string dataDir, assetsDir = opt.assetsDir.string(), scenario;
    cli.add_option("--data-dir", dataDir, "Folder holding the player's store (default: $XDG_DATA_HOME/quorvath)");
    cli.add_option("--assets", assetsDir, "Folder holding scenes, templates and string tables");
    cli.add_option("--seed", opt.seed, "Seed of the game's random source");
    cli.add_option("--scene", opt.scene, "Scene to start in (default \"Boot\", which reaches \"Main Menu\" after the intro)");
    cli.add_option("--seconds", opt.seconds, "Seconds of frames to run headless")->check(CLI::PositiveNumber);
    cli.add_option("--frame", opt.frame, "Fixed frame time in seconds")->check(CLI::Range(0.001, 0.3334));
    cli.add_option("--scenario", scenario, "Scenario file (JSON) to run; prints a JSON line per read");
    cli.add_flag("--log-json", opt.logJson, "Print log lines to stdout as JSON lines instead of stderr");
    CLI11_PARSE(cli, argc, argv);
    opt.dataDir = dataDir;
    opt.assetsDir = assetsDir;
    if (!scenario.empty()) opt.scenario = scenario;

    // Every loader reports bad data itself; this only keeps anything missed from ending the
    // process without a word.
    try {
        quorvath_app::OutputLines out;
        std::optional<quorvath_app::LogJsonSink> jsonLog;
        if (opt.logJson) jsonLog.emplace(out);
        quorvath_app::GameSession session(opt);
        if (!opt.scenario) return quorvath_app::runHeadless(session);
        quorvath_app::ScenarioRunner runner(session.runtime(), opt.frame, out,
                                            [&session] { return session.analyticsEvents(); });
        return runner.runFile(*opt.scenario, opt.scene, quorvath_app::GameSession::defaultScene());
    } catch (const std::exception& e) {
        engine::log().error("Stopped: {}", e.what());
        return 1;
    }
}
