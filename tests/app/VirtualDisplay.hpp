#pragma once
// A virtual X display (Xvfb) started for the tests that open a window, stopped with this
// object. Xvfb picks a free display number itself and writes it to a pipe (-displayfd).
#include <sys/types.h>
#include <string>

namespace app_tests {

class VirtualDisplay {
public:
    // The one display the test program shares; started at its first use.
    static VirtualDisplay& shared();

    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return !name_.empty(); }
    // ":N", empty when Xvfb could not start.
    const std::string& name() const { return name_; }
    // Why it is not running ("Xvfb is not installed ...").
    const std::string& problem() const { return problem_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string problem_;
};

}  // namespace app_tests
