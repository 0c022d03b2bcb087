/*
 * Drives routines through a test world and checks when they start, wait, resume and end. A
 * Stepper's routines push marks into its trace as they pass certain points, so the trace shows how
 * far each one got. The fixture builds a world with one Stepper; a test starts a routine, moves
 * time on with step or run, then compares the trace or asks the runtime about the handle.
 * Restarter covers a routine that stops itself while its body is running.
 */
#include <gtest/gtest.h>

#include "Probes.hpp"
#include "support/TestWorld.hpp"

#include "engine/reflect/TypeRegistry.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Stepper : Component {
    std::vector<std::string> trace;
    // The tag is taken by value because the coroutine's frame keeps its own copy of it. A
    // reference to the caller's temporary string would dangle after the first wait.
    Routine Steps(std::string tag) {
        trace.push_back(tag + "0");
        co_await nextFrame();
        trace.push_back(tag + "1");
        co_await waitSeconds(0.5);
        trace.push_back(tag + "2");
    }
    Routine RealWait(double s) {
        co_await waitRealSeconds(s);
        trace.push_back("real");
    }
    Routine GameWait(double s) {
        co_await waitSeconds(s);
        trace.push_back("game");
    }
    Routine Outer() {
        trace.push_back("outer");
        co_await waitFor(Steps("in"));
        trace.push_back("after");
    }
};

struct RoutineTest : ::testing::Test {
    TestWorld w;
    // Declared after w, since its initializer already needs the world.
    Stepper& s = w.rt().createObject("S").addComponent<Stepper>();
};

}  // namespace

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenResumesInLaterFrames) {
    s.startRoutine(s.Steps("a"));
    EXPECT_EQ(s.trace, (std::vector<std::string>{"a0"}));
    w.step();
    EXPECT_EQ(s.trace.back(), "a1");
    // The half second counts from the frame that wrote "a1": 0.45 s falls short of it, and the
    // next 0.1 s brings the total to 0.55 s.
    w.run(0.45);
    EXPECT_EQ(s.trace.back(), "a1");
    w.run(0.1);
    EXPECT_EQ(s.trace.back(), "a2");
}

TEST_F(RoutineTest, TwoCopiesOfOneRoutineRunSideBySide) {
    auto h1 = s.startRoutine(s.Steps("a"));
    auto h2 = s.startRoutine(s.Steps("b"));
    EXPECT_NE(h1, h2);
    w.run(1);
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "a2"), 1);
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "b2"), 1);
    EXPECT_FALSE(w.rt().isRunning(h1));
}

TEST_F(RoutineTest, StoppingUnknownOrFinishedHandlesDoesNothing) {
    s.stopRoutine(RoutineHandle{});
    s.stopRoutine(RoutineHandle{12345});
    auto h = s.startRoutine(s.Steps("a"));
    s.stopRoutine(h);
    w.run(1);
    EXPECT_EQ(s.trace, (std::vector<std::string>{"a0"}));
    s.stopRoutine(h);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsRoutinesDisablingTheComponentDoesNot) {
    s.startRoutine(s.Steps("a"));
    s.setEnabled(false);
    w.step();
    EXPECT_EQ(s.trace.back(), "a1") << "a disabled component's routines go on";
    s.setEnabled(true);
    s.object().setActive(false);
    // This run and the one after reactivation both outlast the 0.5 s wait, so a routine that was
    // merely paused would have reached "a2".
    w.run(1);
    s.object().setActive(true);
    w.run(1);
    EXPECT_EQ(s.trace.back(), "a1") << "deactivation ended it for good";
}

TEST_F(RoutineTest, DestroyedObjectsRoutinesLapse) {
    auto h = s.startRoutine(s.Steps("a"));
    w.rt().destroy(s.object());
    w.run(1);
    EXPECT_FALSE(w.rt().isRunning(h));
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameWaitsButNotRealWaits) {
    w.rt().setTimeScale(0);
    s.startRoutine(s.GameWait(0.1));
    s.startRoutine(s.RealWait(0.1));
    w.run(1);
    EXPECT_EQ(s.trace, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScale) {
    w.rt().setTimeScale(0.5f);
    s.startRoutine(s.RealWait(1.2));
    w.run(1.18);
    EXPECT_TRUE(s.trace.empty());
    w.run(0.04);
    EXPECT_EQ(s.trace, (std::vector<std::string>{"real"})) << "ends after 1.2 s, not 2.4 s";
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    s.startRoutine(s.Outer());
    EXPECT_EQ(s.trace, (std::vector<std::string>{"outer", "in0"}));
    w.run(1);
    EXPECT_EQ(s.trace.back(), "after");
}

TEST_F(RoutineTest, UntilWaitsForItsPredicate) {
    bool go = false;
    // The stepper and the flag come in as parameters, not captures: the lambda object is a
    // temporary that dies at the end of this statement, while the parameters live on in the
    // routine's frame.
    s.startRoutine([](Stepper& self, bool& flag) -> Routine {
        co_await waitUntil([&flag] { return flag; });
        self.trace.push_back("went");
    }(s, go));
    w.step(5);
    EXPECT_TRUE(s.trace.empty());
    go = true;
    w.step();
    EXPECT_EQ(s.trace, (std::vector<std::string>{"went"}));
}

namespace {
// Stops itself while it runs, then starts a fresh copy of the stepper's routine; its locals
// say when its frame ends.
struct Restarter : Behaviour {
    Stepper* stepper = nullptr;
    int* framesEnded = nullptr;
    // Assigned once startRoutine has returned, by which time the body has run to its first wait.
    // The body may therefore read it only after that wait.
    RoutineHandle self;
    struct EndMark {
        int* count;
        ~EndMark() { ++*count; }
    };
    Routine StopAndRestart() {
        EndMark mark{framesEnded};
        co_await nextFrame();
        // The body carries on after stopping itself, so the next line still starts the stepper's
        // routine. The frame must outlive this call and goes once the body suspends again.
        runtime().stopRoutine(self);
        stepper->startRoutine(stepper->Steps("again"));
        co_await nextFrame();  // never resumed: it was stopped
        stepper->trace.push_back("not reached");
    }
};
}  // namespace

TEST_F(RoutineTest, ARoutineStoppedFromItsOwnBodyEndsAfterItReturnsAndEntriesAreUsedAgain) {
    int ended = 0;
    auto& r = w.rt().createObject("R").addComponent<Restarter>();
    r.stepper = &s;
    r.framesEnded = &ended;
    for (int round = 0; round < 3; ++round) {
        r.self = r.startRoutine(r.StopAndRestart());
        w.step();
        EXPECT_FALSE(w.rt().isRunning(r.self));
        w.step();
        EXPECT_EQ(ended, round + 1) << "the stopped routine's frame ended once, after it returned";
        // Long enough for the 0.5 s wait in Steps("again") to end, so each round adds one
        // "again2".
        w.run(0.6);
    }
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "again2"), 3);
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "not reached"), 0);
}
