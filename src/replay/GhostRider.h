#pragma once

#include <glm/glm.hpp>

#include "art/RiderModel.h"
#include "platform/Component.h"
#include "replay/GhostTrack.h"

namespace velorun {

class Engine;
class GameController;

// The stage's best run riding along: a translucent rider on a bike that follows the best
// run's track by race time. It is only drawn: no collider, no rigid body and no rival's
// controller, so it touches nothing and the standings never count it.
class GhostRider : public ComponentOf<GhostRider> {
  public:
    static constexpr const char* kObjectName = "Ghost";
    static constexpr glm::vec4 kColour{0.75f, 0.9f, 1.0f, 0.4f};
    static constexpr float kCrankPerMetre = 360.0f / 4.6f;  // one pedal turn per gear's run-out

    static GhostRider& spawn(Engine& engine, GameController& race, GhostTrack track);

    void lateUpdate() override;
    const GhostTrack& track() const { return track_; }

  private:
    GameController* race_ = nullptr;
    GameObject* bike_ = nullptr;
    RiderModel::Parts parts_;
    GhostTrack track_;
};

}  // namespace velorun
