#pragma once
// The simulated services' answers: each is scheduled some real-time seconds ahead and runs on
// the main thread, in the frame whose clock has reached it (in the order scheduled), as the
// device services deliver their results between frames.
#include <functional>
#include <vector>

namespace platform {

class DelayedResults {
public:
    // Runs `deliver` once real time reaches the last frame's clock plus `seconds`.
    void schedule(double seconds, std::function<void()> deliver);
    // Runs every answer that is due at real time `now`; answers scheduled meanwhile wait for a
    // later frame.
    void deliverDue(double now);
    bool empty() const { return pending_.empty(); }

private:
    struct Pending {
        double due;
        std::function<void()> deliver;
    };
    std::vector<Pending> pending_;
    double now_ = 0;
};

}  // namespace platform
