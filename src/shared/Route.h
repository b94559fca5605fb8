#pragma once

#include <glm/glm.hpp>

namespace velorun {

class Transform;

// Helpers over the route, the ordered waypoints every moving object follows.
// Each mover keeps `current`, the waypoint it heads for, wrapping to 0 after
// the last one.
class Route {
  public:
    // The waypoint's position moved along its right axis (positive: right of
    // the direction of travel).
    static glm::vec3 pointOnRoad(const Transform& waypoint, float lateralOffset);
    // The next index after current, wrapping at count.
    static int advance(int current, int count);
    // Any index (negative or past the end) wrapped onto a route of count points.
    static int wrap(int index, int count);
    // A waypoint with a child marks a split; its first child is the alternative point.
    static bool hasSplit(const Transform& waypoint);
    static const Transform* alternative(const Transform& waypoint);
};

}  // namespace velorun
