#pragma once

#include <glm/glm.hpp>
#include <span>

namespace velorun {

// What the bot rider does this frame, worked out from where the rider is and
// the next waypoints of the route: it chases a point a little way along the
// route, and it slows for a bend when the bike's turn rate could not take it
// at the present speed.
class AutopilotBrain {
  public:
    struct Rider {
        glm::vec3 position;
        glm::vec3 forward;
        float speed;
        float rotationSpeed;  // degrees per second
    };
    struct Decision {
        bool accelerate = false;
        bool brake = false;
        int steer = 0;  // -1 left, 0 straight, 1 right
    };

    static constexpr float kMinAimDistance = 5.0f;
    static constexpr float kAimSecondsAhead = 0.5f;
    static constexpr float kSteerDeadBand = 1.5f;  // degrees
    static constexpr float kTurnMargin = 0.6f;     // share of the turn rate a bend may need
    static constexpr float kIgnoredBend = 4.0f;    // degrees
    static constexpr float kSpeedBand = 0.4f;
    static constexpr float kLowestTargetSpeed = 4.0f;
    static constexpr float kAvoidRange = 20.0f;  // how far ahead things in the way count
    static constexpr float kClearance = 2.1f;    // sideways room kept from their centres
    // Cars are wide and swing their nose about as they steer for their lane.
    static constexpr float kCarClearance = 2.8f;
    static constexpr float kAlongside = 3.0f;  // still beside the rider this far behind
    static constexpr float kMaxDodge = 3.0f;   // never further than this off the route line

    // route holds the waypoint the rider heads for first, then those after it; obstacles are
    // the positions of things to ride around, cars those of cars. line, when given, is the
    // route bent through pickups: the rider steers along it, but the speed is set by the
    // road's own bends, so a pickup beside the road never makes him brake.
    static Decision decide(const Rider& rider, std::span<const glm::vec3> route,
                           std::span<const glm::vec3> obstacles = {},
                           std::span<const glm::vec3> cars = {},
                           std::span<const glm::vec3> line = {});
    // The aim point moved sideways so the nearest obstacle or car in the way is passed with room.
    static glm::vec3 dodge(const Rider& rider, const glm::vec3& aim,
                           std::span<const glm::vec3> obstacles,
                           std::span<const glm::vec3> cars = {});
    // The point a given distance along the route from the rider.
    static glm::vec3 aimPoint(const glm::vec3& from, std::span<const glm::vec3> route,
                              float distance);
    // Signed heading change in degrees from a direction to another on the level;
    // positive turns right.
    static float headingChange(const glm::vec3& from, const glm::vec3& to);
    // The fastest speed at which the bike can still turn onto every bend ahead.
    static float safeSpeed(const Rider& rider, std::span<const glm::vec3> route);
};

}  // namespace velorun
