/*
 * Starts the binary with stdout and stderr on two pipes, gathers both until they close, then reaps
 * the child and sorts its status into exit code or signal. The caller gets a ProcessResult, whose
 * lookups parse the stored stdout lines anew on each call: values() filters through withKey(),
 * which filters json(). Failures are reported as test failures rather than thrown. TempFolder
 * supplies the scratch directories that such runs read from and write to, and deletes them when it
 * goes out of scope.
 */
#include "QuorvathProcess.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/Json.hpp"

extern char** environ;

namespace app_tests {

namespace {

struct Pipe {
    int read = -1, write = -1;
    bool open() {
        int fds[2];
        // Close-on-exec keeps these descriptors out of the child. The copies that run() makes with
        // dup2 lack the flag, so stdout and stderr stay open across the exec.
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// Empty lines are kept, but a final newline adds no extra entry: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

std::vector<engine::Json> ProcessResult::json() const {
    std::vector<engine::Json> out;
    for (auto& l : lines) {
        // With exceptions off, a bad line comes back as a discarded value, so the remaining lines
        // are still parsed.
        auto j = engine::Json::parse(l, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "stdout line is not JSON: " << l;
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
    return out;
}

std::vector<engine::Json> ProcessResult::withKey(const std::string& key) const {
    std::vector<engine::Json> out;
    for (auto& j : json())
        if (j.is_object() && j.contains(key)) out.push_back(j);
    return out;
}

engine::Json ProcessResult::values(const std::string& label) const {
    for (auto& j : withKey("label"))
        if (j["label"] == label) return j["values"];
    ADD_FAILURE() << "no read labelled \"" << label << "\"\n" << describe();
    return nullptr;
}

std::string ProcessResult::describe() const {
    std::string s =
        "exit " + std::to_string(exitCode) + (signal ? " signal " + std::to_string(signal) : "") + "\nstdout:\n";
    for (auto& l : lines) s += "  " + l + "\n";
    return s + "stderr:\n" + err;
}

namespace {

// The environment of this process with `changes` made, as "NAME=value" strings.
std::vector<std::string> childEnvironment(QuorvathProcess::Environment changes) {
    // try_emplace leaves an entry from the caller alone, so a DISPLAY passed in wins over this
    // removal.
    changes.try_emplace("DISPLAY", std::nullopt);
    changes.try_emplace("WAYLAND_DISPLAY", std::nullopt);
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        // Every variable named in changes is dropped here, and the loop below adds back those with
        // a value, so no name appears twice.
        if (!changes.count(entry.substr(0, entry.find('=')))) out.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) out.push_back(name + "=" + *value);
    return out;
}

}  // namespace

ProcessResult QuorvathProcess::run(const std::vector<std::string>& args, const Environment& env) {
    ProcessResult result;
    Pipe out, err;
    if (!out.open() || !err.open()) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    const std::string program = QUORVATH_BINARY;
    std::vector<char*> argv;
    // The argument vector only points into program and args, and envp into envStrings, so those
    // strings must live until the spawn call returns.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const std::vector<std::string> envStrings = childEnvironment(env);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or the reads below would never see end of file after
    // the child exits.
    out.closeWrite();
    err.closeWrite();
    // posix_spawn returns the error number itself, so the message uses rc and not errno.
    if (rc != 0) {
        ADD_FAILURE() << "posix_spawn " << program << ": " << std::strerror(rc);
        out.closeRead();
        err.closeRead();
        return result;
    }

    // Drain both pipes together so neither fills up and stalls the child.
    std::string outText;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWatchdogSeconds);
    bool killed = false;
    while (out.read >= 0 || err.read >= 0) {
        pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
        // The one-second limit wakes the loop to check the deadline even when the child prints
        // nothing. poll ignores the entry of a pipe already closed, whose descriptor is -1.
        const int n = ::poll(fds, 2, 1000);
        if (n < 0 && errno != EINTR) break;
        // After the kill the loop carries on to end of file, so output already in the pipes is
        // still collected.
        if (std::chrono::steady_clock::now() > deadline && !killed) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
        for (int i = 0; i < 2; ++i) {
            // A hangup also leads to a read: it returns any remaining bytes first, then 0, which
            // closes that end and lets the loop finish.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
            if (got > 0) {
                (i == 0 ? outText : result.err).append(buf, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                (i == 0 ? out : err).closeRead();
            }
        }
    }
    out.closeRead();
    err.closeRead();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        // A child that exited just before the kill reached it keeps its exit code, but still
        // counts as stopped by the watchdog.
        result.exited = !killed;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    result.lines = splitLines(outText);
    return result;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvath-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::fresh(const std::string& stem) {
    // One counter serves all stems, so fresh("data") twice gives data-1 and data-2.
    auto p = path_ / (stem + "-" + std::to_string(++counter_));
    std::filesystem::create_directories(p);
    return p;
}

// Any folder named inside name must exist already, as the stream creates none. An existing file is
// replaced.
std::filesystem::path TempFolder::write(const std::string& name, const std::string& text) const {
    auto p = path_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

}  // namespace app_tests
