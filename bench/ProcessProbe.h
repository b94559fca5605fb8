#pragma once

#include <string>
#include <vector>

namespace velorun::bench {

// Runs the game executable as a child and reads what the kernel kept about it: wall time
// from fork to exit and the peak resident memory.
class ProcessProbe {
  public:
    struct Result {
        bool ran = false;
        int exitStatus = -1;
        double wallSeconds = 0.0;
        // CLOCK_MONOTONIC just before the fork, in microseconds (the clock the game reports
        // its first shown frame on).
        long long forkedUs = 0;
        double peakResidentMb = 0.0;
        std::string error;
    };

    // `args` without the program; the child's standard output goes to `outputFile` (or
    // /dev/null when it is empty), its errors to /dev/null.
    static Result run(const std::string& program, const std::vector<std::string>& args,
                      const std::string& outputFile = {});
};

}  // namespace velorun::bench
