#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "shared/RoutePickup.h"

namespace velorun {

class GameObject;

// A pickup on the road: it spins, and when the player rides into it it shows the pickup
// effect on the rider and hands itself over (energy or tokens). Obstacles carry one too, for
// the waypoint they were placed at and the spin; riding into them only shows the effect.
class PowUp : public ComponentOf<PowUp, RoutePickup> {
  public:
    static constexpr const char* kStillTag = "Ostiator";  // heavy obstacles do not spin
    static constexpr const char* kPlayerTag = "Player";
    static constexpr float kSpinSpeed = 60.0f;  // degrees per second
    static constexpr glm::vec3 kEffectRaise{0.0f, 1.0f, 0.0f};

    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

    // Makes this pickup's copy of the effect on the rider ahead of the race, so a pickup
    // only has to switch it on.
    void prepareEffect(GameObject& rider);
    GameObject* preparedEffect() const { return effectCopy_; }

    GameObject* effect = nullptr;  // template of the effect shown on the rider

  private:
    void touchedBy(GameObject& other);
    void showEffect(GameObject& rider);

    GameObject* effectCopy_ = nullptr;
    bool taken_ = false;
};

}  // namespace velorun
