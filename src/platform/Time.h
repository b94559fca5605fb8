/*
 * Keeps two clocks, one scaled and one real, which advance together when beginFrame is called once
 * per frame. The caller brackets physics steps with setInFixedStep, which changes what deltaTime
 * reports but leaves the clocks alone. Level time is the scaled clock minus the value saved by
 * markLevelLoaded.
 */
#pragma once

#include <cstdint>

namespace velorun {

// Frame time, scaled by the global time scale (a pause uses 0.0001), and the
// fixed physics step.
class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Code called from both a fixed step and a frame update can use deltaTime and get the step
    // that applies.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt);
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Driven by the engine.
    void beginFrame(float unscaledSeconds);
    void setInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }
    void markLevelLoaded() { levelLoadTime_ = time_; }

  private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = kFixedDeltaTime;
    float timeScale_ = 1.0f;
    // Doubles, because adding small deltas to a large float total would lose them over a long run.
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace velorun
