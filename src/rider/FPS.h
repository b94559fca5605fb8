#pragma once

#include "platform/Component.h"

namespace velorun {

class UiText;
class World;

// A frame-rate read-out: the frame time, smoothed over about ten frames, in milliseconds and
// frames per second. It reads the real frame time, so a paused race still shows the true rate.
class FPS : public ComponentOf<FPS> {
  public:
    static constexpr float kSmoothing = 0.1f;
    static constexpr const char* kObjectName = "FPS";

    // The read-out of --fps: a small canvas near the upper left, kept across scene loads.
    static FPS& install(World& world);

    void update() override;

    UiText* dataLabel = nullptr;  // scene
    float deltaTime = 0.0f;
};

}  // namespace velorun
