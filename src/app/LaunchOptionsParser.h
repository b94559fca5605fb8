#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velorun {

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    std::optional<int> level;
    bool autopilot = false;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::optional<double> seconds;
    std::string screenshot;
    bool report = false;
    std::optional<int> lang;
    // Distribution channel the desktop host reports; given, the bridges leave test mode.
    std::string channel;
};

// Parses argv; on a bad option or value, returns nullopt with a one-line
// message and the exit status to use (0 for --help, 2 for errors).
class LaunchOptionsParser {
  public:
    struct Result {
        std::optional<LaunchOptions> options;
        int exitCode = 0;
        std::string message;
    };
    static Result parse(int argc, const char* const* argv);
};

}  // namespace velorun
