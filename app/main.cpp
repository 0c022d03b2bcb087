// quorvath: boots the game headless at a fixed frame time.
#include <CLI/CLI.hpp>

#include "app/GameSession.hpp"
#include "app/HeadlessRun.hpp"

int main(int argc, char** argv) {
    quorvath_app::AppOptions opt;
    opt.assetsDir = QUORVATH_ASSETS_DIR;
    CLI::App cli{"Quorvath: a 3D arcade chase game"};
    std::string dataDir, assetsDir = opt.assetsDir.string();
    cli.add_option("--data-dir", dataDir, "Folder holding the player's store (default: $XDG_DATA_HOME/quorvath)");
    cli.add_option("--assets", assetsDir, "Folder holding scenes, templates and string tables");
    cli.add_option("--seed", opt.seed, "Seed of the game's random source");
    cli.add_option("--scene", opt.scene, "Scene to start in");
    cli.add_option("--seconds", opt.seconds, "Seconds of frames to run headless")->check(CLI::PositiveNumber);
    cli.add_option("--frame", opt.frame, "Fixed frame time in seconds")->check(CLI::Range(0.001, 0.3334));
    CLI11_PARSE(cli, argc, argv);
    opt.dataDir = dataDir;
    opt.assetsDir = assetsDir;
    quorvath_app::GameSession session(opt);
    return quorvath_app::runHeadless(session);
}
