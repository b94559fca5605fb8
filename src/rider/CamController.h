#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

// The follow camera: trails its target's position and its pitch and heading (never its
// roll), and widens its view on squarer screens.
class CamController : public ComponentOf<CamController> {
  public:
    static constexpr float kWideAspect = 1.4f;  // from here on the screen counts as wide
    static constexpr float kWideFieldOfView = 60.0f;
    static constexpr float kSquareFieldOfView = 72.0f;

    // The vertical field of view for a screen of width / height `aspect`.
    static float fieldOfViewFor(float aspect);

    void start() override;
    void lateUpdate() override;
    bool runOperation(std::string_view op) override;
    void remap(const CloneMap& map) override;

    // Fits the camera's field of view to the screen; again after a resolution change.
    void CalculateRatio();

    Transform* target = nullptr;  // scene
    float diffX = 0.0f;           // scene: rotation follow rate per second
    float diffY = 0.0f;           // scene: position follow rate per second
};

}  // namespace velorun
