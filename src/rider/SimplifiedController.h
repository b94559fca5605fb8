#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace velorun {

class VertexAnimation;

// A decorative rider that loops the children of a waypoint group, drawing a new speed and
// lane now and then; no race status, physics or input.
class SimplifiedController : public ComponentOf<SimplifiedController> {
  public:
    static constexpr float kStartSpeedLow = 6.0f;
    static constexpr float kStartSpeedHigh = 8.0f;
    static constexpr float kMaxSpeedLow = 11.0f;
    static constexpr float kMaxSpeedHigh = 15.0f;
    static constexpr float kSlowest = 6.0f;
    static constexpr float kLane = 2.4f;       // either side of the waypoint line
    static constexpr float kLaneRate = 0.8f;   // units per second
    static constexpr float kSpeedRate = 2.0f;  // units per second per second
    static constexpr float kTurnPerSpeed = 1.0f / 2.5f;
    static constexpr float kSprintFrom = 8.0f;
    static constexpr float kReachSquared = 5.0f;
    static constexpr float kFirstDrawLow = 0.5f;
    static constexpr float kFirstDrawHigh = 1.0f;
    static constexpr float kDrawInterval = 0.5f;
    static constexpr const char* kNormalClip = "Normal";
    static constexpr const char* kSprintClip = "Sprint";

    // `from` moved towards `to` by at most maxStep.
    static float stepTowards(float from, float to, float maxStep);

    void start() override;
    void update() override;
    bool runOperation(std::string_view op) override;
    void remap(const CloneMap& map) override;

    // A new target speed and lane.
    void Recalculate();

    Transform* waypointObject = nullptr;  // scene
    std::vector<Transform*> waypointArray;
    int current = 1;
    Transform* thisTransform = nullptr;
    VertexAnimation* anim1 = nullptr;
    float offset = 0.0f;
    float nextOffset = 0.0f;
    float speed = 0.0f;
    float nextSpeed = 0.0f;
    float rotationSpeed = 0.0f;
    float maxSpeed = 0.0f;

  private:
    glm::vec3 aimPoint() const;
    void turnTowards(const glm::vec3& aim, float dt);
};

}  // namespace velorun
