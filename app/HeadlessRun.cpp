#include "app/HeadlessRun.hpp"

#include <cstdio>

#include "app/FrameDriver.hpp"
#include "app/StatusLine.hpp"
#include "engine/base/Log.hpp"

namespace quorvath_app {

int runHeadless(GameSession& session) {
    auto& rt = session.runtime();
    const auto& opt = session.options();
    const std::string scene = opt.scene.empty() ? GameSession::defaultScene() : opt.scene;
    if (!rt.loadSceneNow(scene)) {
        engine::log().error("Could not start: scene \"{}\" did not load", scene);
        return 1;
    }
    FrameDriver frames(rt, opt.frame);
    StatusLine status(rt);
    const long total = frames.framesFor(opt.seconds);
    double nextStatus = 1;
    for (long i = 0; i < total; ++i) {
        frames.step();
        if (rt.time().unscaledTime + 1e-6 >= nextStatus) {
            std::printf("%s\n", status.format().c_str());
            std::fflush(stdout);
            nextStatus += 1;
        }
    }
    std::printf("summary: frames=%ld realtime=%.2f %s\n", total, rt.time().realtimeSinceStartup,
                status.format().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace quorvath_app
