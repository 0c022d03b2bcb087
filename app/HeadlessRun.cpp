#include "app/HeadlessRun.hpp"

#include <cstdio>

#include "engine/core/Log.hpp"

namespace quorvath_app {

int runHeadless(GameSession& session) {
    auto& rt = session.runtime();
    const auto& opt = session.options();
    const std::string scene = opt.scene.empty() ? GameSession::defaultScene() : opt.scene;
    if (!rt.loadSceneNow(scene)) {
        engine::log().error("Could not start: scene \"{}\" did not load", scene);
        return 1;
    }
    long frames = 0;
    double nextStatus = 1;
    while (rt.time().unscaledTime + 1e-9 < opt.seconds) {
        rt.frame(opt.frame);
        ++frames;
        if (rt.time().unscaledTime + 1e-9 >= nextStatus) {
            std::printf("scene=\"%s\" time=%.2f realtime=%.2f\n", rt.activeSceneName().c_str(), rt.time().time,
                        rt.time().realtimeSinceStartup);
            nextStatus += 1;
        }
    }
    std::printf("summary: scene=\"%s\" frames=%ld time=%.2f\n", rt.activeSceneName().c_str(), frames, rt.time().time);
    std::fflush(stdout);
    return 0;
}

}  // namespace quorvath_app
