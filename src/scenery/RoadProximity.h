#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "scenery/CellLists.h"

namespace velorun {

// Answers "is this point closer than d to the road's centre line?" in the ground plane without
// measuring every segment: the segments are sorted into a grid of squares, and a question looks
// only at the squares within d of the point.
class RoadProximity {
  public:
    static constexpr float kCellSize = 32.0f;

    // The road's waypoints in order; a closed road has a last segment back to the first.
    RoadProximity(const std::vector<glm::vec3>& points, bool closed);

    bool closerThan(const glm::vec3& point, float distance) const;
    // Distance in the ground plane from a to b's closest point on the segment a-b.
    static float segmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b);

  private:
    glm::ivec2 cellOf(const glm::vec2& p) const;
    std::size_t cellIndex(const glm::ivec2& cell) const;
    template <typename Visit>
    void forEachCellOfEachSegment(Visit&& visit) const;

    std::vector<glm::vec2> ends_;  // segment i runs from ends_[i] to ends_[i + 1]
    CellLists segments_;
    glm::vec2 origin_{0.0f};
    glm::ivec2 cells_{0};
};

}  // namespace velorun
