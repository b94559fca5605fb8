/*
 * Keys and stick add up to one clamped target, which step() moves lean_ toward; acceleration()
 * then turns the lean into a vector of length 1.
 */
#include "platform/window/TiltEmulator.h"

#include <algorithm>
#include <cmath>

namespace velorun {

void TiltEmulator::setStickAxis(float axis) {
    const float a = std::clamp(std::isfinite(axis) ? axis : 0.0f, -1.0f, 1.0f);
    if (std::abs(a) < kStickDeadZone) {
        stick_ = 0.0f;
        return;
    }
    // Rescale so the lean starts from zero at the edge of the dead zone.
    stick_ = std::copysign((std::abs(a) - kStickDeadZone) / (1.0f - kStickDeadZone), a);
}

float TiltEmulator::target() const {
    const float keys = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    return std::clamp(keys + stick_, -1.0f, 1.0f);
}

glm::vec3 TiltEmulator::step(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) {
        // Exponential easing is independent of frame rate: 0.12 seconds cover about 63% of the
        // gap, in one step or many.
        const float blend = 1.0f - std::exp(-seconds / kResponseSeconds);
        lean_ += (target() - lean_) * blend;
    }
    return acceleration();
}

glm::vec3 TiltEmulator::acceleration() const {
    const float x = lean_ * kMaxTiltG;
    // With lean_ within -1 to 1, the root's argument stays at least 0.51.
    return {x, 0.0f, -std::sqrt(1.0f - x * x)};
}

}  // namespace velorun
