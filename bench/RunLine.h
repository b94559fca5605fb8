#pragma once

#include <string>

namespace velorun::bench {

// The numbers the bench needs from the game's one-line JSON report (--report): the last
// line of the file that holds one.
struct RunLine {
    double frames = 0.0;
    double seconds = 0.0;
    double metres = 0.0;
    // CLOCK_MONOTONIC microseconds when the first frame was presented (windowed runs), or 0.
    double firstFrameShownUs = 0.0;
    bool found = false;

    bool valid() const { return found && frames > 0.0 && seconds > 0.0; }
    static RunLine read(const std::string& path);
    // The number after "key": in the line; false when there is none.
    static bool number(const std::string& line, const char* key, double& out);
};

}  // namespace velorun::bench
