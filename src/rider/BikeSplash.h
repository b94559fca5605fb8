#pragma once

#include "platform/Component.h"

namespace velorun {

class GameObject;

// On the thrown bike: when it lands in water it sinks from sight with a splash.
class BikeSplash : public ComponentOf<BikeSplash> {
  public:
    static constexpr const char* kWaterTag = "Water";
    static constexpr float kSplashTilt = 90.0f;  // degrees about x

    void onCollisionEnter(const Collision& collision) override;

    Transform* player = nullptr;   // scene: the rider, carrying CyclistController
    GameObject* splash = nullptr;  // scene: splash template
};

}  // namespace velorun
