/*
 * Starts one Xvfb process and learns from it which display number it took. The constructor spawns
 * it with the write end of a pipe, then reads digits until the newline and turns them into a name
 * such as ":99". Each failure on the way leaves a reason in problem_ and name_ empty, which is
 * what running() tests. The destructor stops the process and collects it.
 */
#include "VirtualDisplay.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstring>

#include <filesystem>
#include <vector>

extern char** environ;

namespace app_tests {

namespace {

constexpr int kStartMilliseconds = 20000;

std::string findXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
        if (::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

}  // namespace

VirtualDisplay& VirtualDisplay::shared() {
    // Built on the first call and destroyed at normal program exit, which is when Xvfb is stopped.
    static VirtualDisplay display;
    return display;
}

VirtualDisplay::VirtualDisplay() {
    const std::string xvfb = findXvfb();
    if (xvfb.empty()) {
        problem_ = "Xvfb is not installed (scripts/deps installs it), so the window tests are skipped";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        problem_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    // The child inherits the pipe's write end under the same number, so that number can be passed
    // as text.
    std::vector<std::string> args = {xvfb,           "-displayfd", fd,    "-screen", "0",
                                     "1920x1080x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        pid_ = -1;
        ::close(fds[0]);
        problem_ = "could not start Xvfb: " + std::string(std::strerror(rc));
        return;
    }
    // Xvfb writes the number once it takes connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The time limit applies to each wait for a byte. The parent's write end is closed by now, so
    // if Xvfb exits early the read returns 0 and the loop ends.
    while (::poll(&p, 1, kStartMilliseconds) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        problem_ = "Xvfb started but named no display";
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    // Without a child pid_ is -1, and kill(-1) would signal every process the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

}  // namespace app_tests
