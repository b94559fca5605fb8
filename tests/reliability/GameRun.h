#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"

namespace velorun::test {

// The executable started as a player would, with what a case changes around it: extra
// environment, a file-size limit (the stand-in for a full disk) and, for permission cases,
// the unprivileged user (root reads every file whatever its mode).
struct GameRun {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    std::optional<rlim_t> fileSizeLimit;
    bool unprivileged = false;
};

struct GameResult {
    // The unprivileged user may not reach the executable (a parent folder closed to others).
    static constexpr int kCannotRunUnprivileged = 125;

    int status = -1;  // exit status; minus the signal when one ended it; 127 when exec failed
    std::string out;
    std::string err;

    // The error lines of stderr ("[...] [error] text"), and the plain lines of the executable.
    std::vector<std::string> errorLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);) {
            const bool sanitizer = line.find("Sanitizer") != std::string::npos ||
                                   line.find("runtime error") != std::string::npos;
            if (sanitizer || line.find("[error]") != std::string::npos ||
                line.starts_with("velorun:")) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game and waits for it; stdout and stderr land in files of `scratch`.
inline GameResult runGame(const GameRun& run, const std::filesystem::path& scratch) {
    constexpr int kExecFailed = 127;
    const auto outPath = scratch / "stdout.txt";
    const auto errPath = scratch / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) {
            _exit(kExecFailed);
        }
        for (const auto& [name, value] : run.env) setenv(name.c_str(), value.c_str(), 1);
        if (run.fileSizeLimit) {
            // A write past the limit then fails with EFBIG, as on a full disk, instead of
            // killing the process.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*run.fileSizeLimit, *run.fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kExecFailed);
        }
        if (run.unprivileged && !dropRootPrivileges()) _exit(kExecFailed);
        std::string binary = VELORUN_BINARY;
        if (access(binary.c_str(), X_OK) != 0) _exit(GameResult::kCannotRunUnprivileged);
        std::vector<char*> argv;
        argv.push_back(binary.data());
        std::vector<std::string> args = run.args;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(kExecFailed);
    }
    GameResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        result.status = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

}  // namespace velorun::test
