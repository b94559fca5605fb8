#include "rider/TiltFilter.h"

#include <algorithm>
#include <cmath>

#include "rider/RiderMath.h"

namespace velorun {

float TiltFilter::update(float rawX, float dt) {
    // A NaN would otherwise stay in smoothed_ for good, since each value is eased from the last.
    if (!std::isfinite(rawX)) rawX = 0.0f;
    float clamped = std::clamp(rawX, -kLimit, kLimit);
    // Frame-rate independent easing toward the reading.
    smoothed_ = RiderMath::lerp(smoothed_, clamped, 1.0f - std::exp(-kSmoothingRate * dt));
    // Only the output is zeroed; smoothed_ keeps following small tilts.
    value_ = std::abs(smoothed_) < kDeadZone ? 0.0f : smoothed_;
    return value_;
}

}  // namespace velorun
