#pragma once
// The answers of a simulated device service, waiting for their moment: each is posted with a
// delay in real seconds and runs on the main thread when a frame's real time has reached it.
// Answers posted while others run wait for the next frame, so a handler never runs inside the
// call that caused it.
#include <functional>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    void post(double delay, std::function<void()> answer);
    // Runs every answer due at `realTime` (seconds since start), earliest first, ties in
    // posting order.
    void deliver(double realTime);
    double now() const { return now_; }
    bool empty() const { return queue_.empty(); }

private:
    struct Entry {
        double due;
        std::function<void()> answer;
    };
    double now_ = 0;
    std::vector<Entry> queue_;  // in posting order
};

}  // namespace platform
