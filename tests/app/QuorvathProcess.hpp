#pragma once
// Runs the real quorvath binary as a child process (posix_spawn, no shell) and collects its
// exit status, stdout lines (parsed as JSON where they are JSON) and stderr.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.hpp"

namespace app_tests {

struct ProcessResult {
    bool exited = false;  // ended by exit(), not by a signal or the watchdog
    int exitCode = -1;
    int signal = 0;
    std::vector<std::string> lines;  // stdout, one entry per line
    std::string err;                 // stderr, whole

    // Every stdout line parsed as JSON; a line that isn't JSON fails the calling test.
    std::vector<engine::Json> json() const;
    // The JSON lines that have `key` at top level ("label", "error", "log", "done").
    std::vector<engine::Json> withKey(const std::string& key) const;
    // The "values" of the read line labelled `label`; fails the test when there is none.
    engine::Json values(const std::string& label) const;
    std::string describe() const;
};

class QuorvathProcess {
public:
    static constexpr int kWatchdogSeconds = 120;

    // Changes to the child's environment: a value sets the variable, nullopt removes it.
    // DISPLAY and WAYLAND_DISPLAY are removed unless given, so a run is headless on any machine.
    using Environment = std::map<std::string, std::optional<std::string>>;

    // `args` after the program name.
    static ProcessResult run(const std::vector<std::string>& args, const Environment& env = {});
};

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A new empty subfolder.
    std::filesystem::path fresh(const std::string& stem);
    // Writes `text` to `name` inside the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
    int counter_ = 0;
};

}  // namespace app_tests
