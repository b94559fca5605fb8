#pragma once

#include <glm/glm.hpp>

namespace velorun {

class CyclistController;
class GameObject;
class Resources;
class World;

// Builds the player's rider for a race scene: the object "Player" (tag "Player") with its
// body (child 0: the rider model on the ridden bike, drawn as one mesh by a MergedRenderer)
// and camera anchor (child 1), a dynamic upright rigid body and capsule, the animator, the
// rolling and effects sounds, and the separate thrown bike used in falls. The race scene adds
// the head-up texts and binds its on-screen controls (RiderControls).
class PlayerRiderBuilder {
  public:
    static constexpr float kMass = 75.0f;
    static constexpr float kCapsuleRadius = 0.35f;
    static constexpr float kCapsuleHeight = 1.7f;
    // Light enough that the fall's throw (speed x 1.5 as an impulse) carries the bike on at
    // about the rider's own speed.
    static constexpr float kThrownBikeMass = 1.5f;
    static constexpr glm::vec3 kCameraAnchor{0.0f, 2.4f, -4.8f};
    static constexpr float kCameraPitch = 12.0f;  // degrees, looking down on the rider

    static CyclistController& build(World& world, Resources& resources);

  private:
    static GameObject& buildThrownBike(World& world, Resources& resources,
                                       CyclistController& rider);
    static void giveSounds(GameObject& player, Resources& resources, CyclistController& rider);
    static void givePatterns(Resources& resources, CyclistController& rider);
};

}  // namespace velorun
