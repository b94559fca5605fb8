/*
 * Forks, turns the child into the requested program and blocks until it ends, taking exit status
 * and resource usage from a single wait4 call. The exit status is also how the child reports a
 * failed exec, through one reserved code. Clocks are read before the fork, so process creation is
 * part of the wall time.
 */
#include "ProcessProbe.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace velorun::bench {

namespace {
// Linux gives ru_maxrss in KiB: 204800 becomes 200.
constexpr double kKibPerMib = 1024.0;
constexpr int kExecFailed = 127;
constexpr long long kMicrosecondsPerSecond = 1000000;
constexpr long kNanosecondsPerMicrosecond = 1000;

[[noreturn]] void becomeChild(const std::string& program, const std::vector<std::string>& args,
                              const std::string& outputFile) {
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    // Standard output already points at /dev/null here, so a file that cannot be opened loses the
    // output rather than mixing it into the bench's own.
    if (!outputFile.empty()) {
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) dup2(out, STDOUT_FILENO);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and the flush of stdio buffers
    // copied from the parent.
    _exit(kExecFailed);
}
}  // namespace

ProcessProbe::Result ProcessProbe::run(const std::string& program,
                                       const std::vector<std::string>& args,
                                       const std::string& outputFile) {
    Result result;
    timespec forked{};
    clock_gettime(CLOCK_MONOTONIC, &forked);
    result.forkedUs = static_cast<long long>(forked.tv_sec) * kMicrosecondsPerSecond +
                      forked.tv_nsec / kNanosecondsPerMicrosecond;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    if (pid == 0) becomeChild(program, args, outputFile);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        result.error = std::strerror(errno);
        return result;
    }
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child killed by a signal gives -1 and still counts as ran, while a program that itself
    // exits with 127 is reported as not run.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.ran = result.exitStatus != kExecFailed;
    if (!result.ran) result.error = "cannot run " + program;
    result.peakResidentMb = static_cast<double>(usage.ru_maxrss) / kKibPerMib;
    return result;
}

}  // namespace velorun::bench
