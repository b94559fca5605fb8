#pragma once

#include "platform/Component.h"

namespace velorun {

// Makes a splash copy a self-contained effect: it bursts up, falls back and clears itself
// away.
class SplashEffect : public ComponentOf<SplashEffect> {
  public:
    static constexpr float kBurstSeconds = 0.25f;
    static constexpr float kLifeSeconds = 1.2f;
    static constexpr float kFirstScale = 0.2f;

    // The splash's size, 0 to 1, at `age` seconds.
    static float sizeAt(float age);

    void start() override;
    void update() override;

  private:
    float age_ = 0.0f;
};

}  // namespace velorun
