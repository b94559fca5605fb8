/*
 * Picks the last line of a report that opens with a brace and pulls single numbers out of it by
 * text search, without a JSON parser.
 */
#include "RunLine.h"

#include <cstdlib>
#include <fstream>

namespace velorun::bench {

bool RunLine::number(const std::string& line, const char* key, double& out) {
    // The colon must follow the key directly; a space before it means no match.
    const std::string quoted = std::string("\"") + key + "\":";
    const std::size_t at = line.find(quoted);
    if (at == std::string::npos) return false;
    const char* start = line.c_str() + at + quoted.size();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // No digits were consumed, so out keeps its old value.
    if (end == start) return false;
    out = value;
    return true;
}

RunLine RunLine::read(const std::string& path) {
    RunLine run;
    std::ifstream in(path);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '{') last = line;
    }
    if (last.empty()) return run;
    // Frames and seconds are both required; the two below are optional and stay 0 when absent.
    run.found = number(last, "frames", run.frames) && number(last, "seconds", run.seconds);
    number(last, "meters", run.metres);
    number(last, "firstFrameShownUs", run.firstFrameShownUs);
    return run;
}

}  // namespace velorun::bench
