#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace velorun::test {

// The executable run as a player or CI would start it; stderr is dropped so
// stdout holds only what the game prints there (the report line).
struct ProcessResult {
    int status;  // exit status, or -1 when it did not exit normally
    std::string out;
};

inline ProcessResult runVelorun(const std::string& args) {
    const std::string cmd = std::string(VELORUN_BINARY) + " " + args + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    const int raw = pclose(pipe.release());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

}  // namespace velorun::test
