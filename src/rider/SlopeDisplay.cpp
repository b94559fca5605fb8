/*
 * Turns a pitch into percentage text and decides whether the slope icon is hidden, shown or left
 * alone.
 */
#include "rider/SlopeDisplay.h"

#include <cmath>
#include <cstdio>

namespace velorun {

namespace {
constexpr float kHalfCircle = 180.0f;
constexpr float kPercent = -100.0f;
}  // namespace

void SlopeDisplay::text(float adjustedAngle, std::string& out) {
    // The negative factor makes climbs positive: -8 degrees gives about 14%.
    double percent = std::tan(adjustedAngle * kPi / kHalfCircle) * kPercent;
    // llround has no defined result for NaN or infinity, so those read 0%.
    long long rounded = std::isfinite(percent) ? std::llround(percent) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld%%", rounded);
    out.assign(buf);
}

std::string SlopeDisplay::text(float adjustedAngle) {
    std::string out;
    text(adjustedAngle, out);
    return out;
}

SlopeDisplay::Icon SlopeDisplay::icon(float adjustedAngle) {
    if (adjustedAngle > kHideAbove) return Icon::Hide;
    if (adjustedAngle < kShowBelow) return Icon::ShowClimb;
    // Between -0.9 and 0.95 nothing changes, so the icon doesn't flicker on level road.
    return Icon::Keep;
}

glm::vec3 SlopeDisplay::iconScale(Icon icon) {
    if (icon == Icon::Hide) return {1.0f, -1.0f, 1.0f};
    return {-1.0f, -1.0f, 1.0f};
}

}  // namespace velorun
