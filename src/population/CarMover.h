#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "shared/RiderContactTarget.h"

namespace velorun {

class BoxCollider;
class GameObject;
class RaceControl;
class Transform;

// A traffic car on the route. While the race runs it drives the waypoints at an almost even
// speed, wandering a little within its lane band; every second it looks ahead and, behind
// another car, keeps just below that car's speed. Once the player reaches it (enters the
// root's trigger volume) it is counted off the cars still ahead, steers back to its own lane
// and rolls to a stop. A crash makes its body passable for a few seconds.
//
// Template layout: this component and the trigger volume on the root, the solid body
// (tag "Car") as the first child's first child, wheel axles and look-ahead points set below.
class CarMover : public ComponentOf<CarMover, RiderContactTarget> {
  public:
    static constexpr const char* kBodyTag = "Car";
    static constexpr const char* kPlayerTag = "Player";
    static constexpr int kStageSeventeen = 17;  // levelID of the slow, wide-wandering cars
    static constexpr float kLowSpeed = 8.3f;
    static constexpr float kSetUpSpeedTop = 8.32f;
    static constexpr float kHighSpeed = 8.5f;
    static constexpr float kLaneLeft = -1.4f;
    static constexpr float kLaneRight = 1.41f;
    static constexpr float kWideLaneLeft = -1.6f;
    static constexpr float kWideLaneRight = 1.61f;
    static constexpr float kSlowStageSpeed = 5.0f;  // wheel spin and turning on that stage
    static constexpr float kSlowStageTarget = 4.0f;
    static constexpr float kFollowGap = 0.2f;  // below the car in front
    static constexpr float kTurnPerSpeed = 1.0f / 2.5f;
    static constexpr float kReachSquared = 5.0f;
    static constexpr float kStopReachSquared = 6.0f;
    static constexpr float kStopDeceleration = 3.0f;
    static constexpr float kWheelDegreesPerSpeed = 90.0f;
    static constexpr float kDetectDelay = 1.0f;
    static constexpr float kDetectInterval = 1.0f;
    static constexpr float kRecalculateDelay = 1.0f;
    static constexpr float kRecalculateInterval = 1.5f;
    static constexpr float kColliderOffSeconds = 4.0f;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    bool runOperation(std::string_view op) override;
    void remap(const CloneMap& map) override;

    void Detect();
    void Recalculate();
    // The player crashed into the body: it lets him through for a few seconds.
    void DisableCollider();
    void struckByRider() override { DisableCollider(); }
    void RestoreCollider();

    // The solid box of the body (first child's first child), null when the template lacks it.
    BoxCollider* bodyCollider() const;

    const std::vector<GameObject*>* waypointArray = nullptr;  // the generator's, shared
    int current = 0;
    Transform* thisTransform = nullptr;
    RaceControl* gameControl = nullptr;
    float speed = 0.0f;
    float nextSpeed = 0.0f;
    float offset = 0.0f;
    float nextOffset = 0.0f;
    float rotationSpeed = 0.0f;
    Transform* frontAxis = nullptr;  // scene
    Transform* backAxis = nullptr;   // scene
    Transform* leftPos = nullptr;    // scene
    Transform* rightPos = nullptr;   // scene
    bool front = false;
    bool stop = false;

  private:
    bool onSlowStage() const;
    void drive(float dt);
    void rollToAStop(float dt);
    // Moves `current` on when the car is within reach of its point at that lane offset.
    void advanceWithin(float squaredReach, float lane);
    void turnTowards(float lane, float dt);
    void spinWheels(float dt);
    Transform* waypoint(int index) const;
    int waypointCount() const;

    bool setUp_ = false;
};

}  // namespace velorun
