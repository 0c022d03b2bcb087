/*
 * Drives a loaded session frame by frame while drawing it, either from a scenario or from a plain
 * loop. In the plain loop a frame runs the game, draws, takes the screenshot if it is the last
 * one, and only then presents. Runs with a given number of seconds use the fixed frame time and
 * never wait; the others measure the clock and sleep off what is left of each frame.
 */
#include "app/WindowRun.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/FrameDriver.hpp"
#include "app/StatusLine.hpp"
#include "app/scenario/ScenarioRunner.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/QualitySettings.hpp"
#include "frontend/FrontEnd.hpp"
#include "frontend/GameWindow.hpp"

namespace quorvath_app {

namespace {

constexpr int kDefaultFrameRate = 60;
constexpr float kLongestFrame = 0.1f;  // a stall (dragging the window) is not a leap in game time

// Frames per second the device allows: the game's target, else the default.
int frameCap(engine::Runtime& rt) {
    const int target = rt.time().targetFrameRate;
    // A target of 30 is kept, while 0 or -1 gives 60, so the division by the cap in runWindow
    // never meets zero.
    return target > 0 ? target : kDefaultFrameRate;
}

// The frame drawn last, as PNG; false after an error line.
bool writeScreenshot(const frontend::FrontEnd& window, const std::filesystem::path& file) {
    std::string error;
    if (window.capture().write(file, error)) return true;
    engine::log().error("Screenshot: {}", error);
    return false;
}

}  // namespace

int runScenarioInWindow(GameSession& session, frontend::FrontEnd& window, OutputLines& out) {
    const auto& opt = session.options();
    ScenarioRunner runner(session.runtime(), opt.frame, out, [&session] { return session.analyticsEvents(); });
    // The runner steps the game and this hook only shows the result. What pollEvents returns is
    // not used, so the scenario's steps decide when the run ends.
    runner.setFrameHook([&window] {
        window.pollEvents();
        window.draw();
        window.present();
    });
    const int code = runner.runFile(*opt.scenario, opt.scene, GameSession::defaultScene());
    if (!opt.screenshot) return code;
    window.draw();  // the shown frame is gone from the back buffer; the same state again
    // A failing scenario keeps its own code; a failed screenshot turns only a 0 into 1.
    return writeScreenshot(window, *opt.screenshot) ? code : (code ? code : 1);
}

int runWindow(GameSession& session, frontend::FrontEnd& window) {
    auto& rt = session.runtime();
    const auto& opt = session.options();
    if (!session.loadStartScene()) return 1;
    FrameDriver frames(rt, opt.frame);
    StatusLine status(rt);
    const long total = opt.secondsGiven ? frames.framesFor(opt.seconds) : FrameDriver::kMaxFrames;
    long done = 0, drawCalls = 0;
    int vSync = -1;  // none set yet
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    // The frame count is tested first, so no events are polled once the last frame is done.
    while (done < total && window.pollEvents()) {
        float dt = opt.frame;
        if (!opt.secondsGiven) {
            const Uint64 now = SDL_GetPerformanceCounter();
            // A stall of 2.5 s advances the game by 0.1 s, and the rest is dropped because last
            // moves on to now.
            dt = std::clamp(static_cast<float>(static_cast<double>(now - last) / ticks), 0.0f, kLongestFrame);
            last = now;
            if (auto* q = rt.service<engine::QualitySettings>(); q && q->vSyncCount() != vSync) {
                vSync = q->vSyncCount();
                window.window().setSwapInterval(vSync);
            }
        }
        rt.frame(dt);
        ++done;
        drawCalls += window.draw().drawCalls;
        // This has to come before present, after which the drawn frame can no longer be read back.
        if (done == total && opt.screenshot && !writeScreenshot(window, *opt.screenshot)) return 1;
        window.present();
        status.printWhenDue();
        if (!opt.secondsGiven) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
            const double wait = 1.0 / frameCap(rt) - spent;
            // At 60 frames per second a frame that took 6 ms leaves 10.67 ms, cut to a 10 ms
            // delay. A frame over its time does not wait.
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    if (opt.screenshot && done < total) {
        // Closed early: the picture of the state the game stopped in.
        window.draw();
        writeScreenshot(window, *opt.screenshot);
    }
    // A window closed before its first frame has done at 0, and the average is then given as 0.0
    // instead of dividing by zero.
    std::printf("summary: frames=%ld realtime=%.2f drawcalls=%.1f %s\n", done, rt.time().realtimeSinceStartup,
                done ? static_cast<double>(drawCalls) / static_cast<double>(done) : 0.0, status.format().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace quorvath_app
