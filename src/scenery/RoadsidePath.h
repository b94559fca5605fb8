#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace velorun {

// The centre line of a road as straight runs between its waypoints, measured along its
// length (an open road ends at its last waypoint, a closed one runs back to the first).
class RoadsidePath {
  public:
    // Shorter runs than this have no direction of their own.
    static constexpr float minimumSegment = 1e-4f;

    // A point of the road: position, flat forward and right axes, the waypoint it follows.
    struct Frame {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
        int index = 0;
    };

    RoadsidePath(std::vector<glm::vec3> points, bool closed);

    const std::vector<glm::vec3>& points() const { return points_; }
    float length() const { return length_; }
    // Distances outside the road clamp to its ends.
    Frame frameAt(float distance) const;
    // Shortest distance in the ground plane from a point to the centre line.
    float distanceToRoad(const glm::vec3& point) const;
    // Along the road to a waypoint (clamped to the waypoints there are).
    float distanceOf(int waypoint) const;

  private:
    std::vector<glm::vec3> points_;
    std::vector<float> along_;  // distance at each waypoint (and at the closing point)
    float length_ = 0.0f;
};

}  // namespace velorun
