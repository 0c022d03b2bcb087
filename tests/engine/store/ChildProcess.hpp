#pragma once
// Runs a check in a forked child, its result the child's exit code: as "nobody", who can't
// write what root created (root writes everything), or under a file-size limit (a full disk).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace engine::testing {

// -2 when the child did not exit on its own.
inline int runInChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == -1) return -1;
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -2;
    return WEXITSTATUS(status);
}

inline int runUnprivileged(const std::function<int()>& body) {
    return runInChild([&body] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 90;
        return body();
    });
}

// Writes past `bytes` fail (EFBIG) instead of ending the process.
inline bool limitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace engine::testing
