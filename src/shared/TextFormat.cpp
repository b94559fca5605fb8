#include "shared/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace velorun {

std::string TextFormat::whole(long long value) {
    return std::to_string(value);
}

std::string TextFormat::oneDecimal(double value) {
    if (!std::isfinite(value)) value = 0.0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    // "-0.0" reads as a glitch on a clock.
    if (buf[0] == '-' && std::string(buf) == "-0.0") return "0.0";
    return buf;
}

}  // namespace velorun
