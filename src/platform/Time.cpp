/*
 * Turns the real length of a frame into the clamped, scaled delta and adds both to their running
 * clocks.
 */
#include "platform/Time.h"

#include <algorithm>

namespace velorun {

namespace {
constexpr float kMinFixedDelta = 0.001f;
constexpr float kMaxTimeScale = 100.0f;
}  // namespace

void Time::setFixedDeltaTime(float dt) {
    fixedDeltaTime_ = std::max(kMinFixedDelta, dt);
}

void Time::setTimeScale(float scale) {
    timeScale_ = std::clamp(scale, 0.0f, kMaxTimeScale);
}

void Time::beginFrame(float unscaledSeconds) {
    unscaledDeltaTime_ = std::max(0.0f, unscaledSeconds);
    // The cap comes before the scale: a 1 s stall at scale 0.5 advances the scaled clock by about
    // 0.167 s, the unscaled clock by the full second.
    deltaTime_ = std::min(unscaledDeltaTime_, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

}  // namespace velorun
