#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velorun::test {

// Runs `body` in a forked child and returns its exit status, or minus the signal that ended
// it. The child leaves with _exit, so nothing of the test process (gtest, files) is torn down
// twice; `body` reports through _exit codes.
template <class Body>
int runInChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return WEXITSTATUS(status);
}

// For use inside runInChild: root ignores file permissions, so a child that needs them
// checked becomes the unprivileged "nobody" user. False when that fails.
inline bool dropRootPrivileges() {
    constexpr uid_t kNobody = 65534;
    if (geteuid() != 0) return true;
    return setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

}  // namespace velorun::test
