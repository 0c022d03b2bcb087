/*
 * Loads the start scene, steps it through the frames that cover the requested seconds with status
 * lines in between, and ends with a summary. A scene that fails to load gives exit code 1 and no
 * summary.
 */
#include "app/HeadlessRun.hpp"

#include <cstdio>

#include "app/FrameDriver.hpp"
#include "app/StatusLine.hpp"
#include "engine/base/Log.hpp"

namespace quorvath_app {

int runHeadless(GameSession& session) {
    auto& rt = session.runtime();
    const auto& opt = session.options();
    if (!session.loadStartScene()) return 1;
    FrameDriver frames(rt, opt.frame);
    StatusLine status(rt);
    const long total = frames.framesFor(opt.seconds);
    for (long i = 0; i < total; ++i) {
        frames.step();
        status.printWhenDue();
    }
    std::printf("summary: frames=%ld realtime=%.2f %s\n", total, rt.time().realtimeSinceStartup,
                status.format().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace quorvath_app
