#pragma once
// Drives a simulated device service the way the frame loop does: frames of a fixed length on
// the real-time clock, each one delivering what has come due.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/Time.hpp"
#include "engine/core/RuntimeService.hpp"

namespace platform_test {

class ServiceClock {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit ServiceClock(engine::RuntimeService& service) : service_(service) {}

    // One frame; the time scale is 0 to show that game time does not matter.
    void frame() {
        time_.realtimeSinceStartup += kFrame;
        time_.timeScale = 0;
        service_.beginFrame(time_);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) frame();
    }

private:
    engine::RuntimeService& service_;
    engine::Time time_;
};

// A fresh folder, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvath-service-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace platform_test
