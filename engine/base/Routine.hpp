#pragma once
// Step routines: C++20 coroutines resumed by the runtime once their wait is over.
//   Routine Blink() { while (true) { co_await waitSeconds(0.1f); ... } }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/RoutineFrames.hpp"

namespace engine {

// Identifies one started routine. A default handle names none; stopping it does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine;

// What a suspended routine waits for. Seconds are relative until the scheduler
// turns them into an absolute time when the routine suspends.
struct RoutineWait {
    enum class Kind { Resume, NextFrame, GameSeconds, RealSeconds, Until, Handle, Child };
    Kind kind = Kind::Resume;
    double seconds = 0;
    std::function<bool()> predicate;
    RoutineHandle handle;
    std::shared_ptr<Routine> child;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from kept storage (see RoutineFrames).
        static void* operator new(std::size_t size) { return RoutineFrames::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::release(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Runs to the next wait; rethrows what the body threw.
    void resume();
    RoutineWait& wait() { return h_.promise().wait; }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Awaitable that records a wait in the routine's promise and suspends.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitKind(RoutineWait::Kind k, double s = 0) {
    RoutineWait w;
    w.kind = k;
    w.seconds = s;
    return {std::move(w)};
}
inline WaitAwaiter nextFrame() { return waitKind(RoutineWait::Kind::NextFrame); }
// Game-time seconds (stop at time scale 0).
inline WaitAwaiter waitSeconds(double s) { return waitKind(RoutineWait::Kind::GameSeconds, s); }
// Real-time seconds (ignore the time scale).
inline WaitAwaiter waitRealSeconds(double s) { return waitKind(RoutineWait::Kind::RealSeconds, s); }
inline WaitAwaiter waitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}
// Waits until the routine behind the handle has ended (or was never started).
inline WaitAwaiter waitFor(RoutineHandle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Handle;
    w.handle = h;
    return {std::move(w)};
}
// Starts the routine beside this one (same owner) and waits for its end.
inline WaitAwaiter waitFor(Routine r) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.child = std::make_shared<Routine>(std::move(r));
    return {std::move(w)};
}

}  // namespace engine
