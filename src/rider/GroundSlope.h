#pragma once

#include <glm/glm.hpp>

namespace velorun {

// The slope under the rider from the ground probe's surface normal: the angle
// between the normal and world up in degrees, negative when the road falls
// away ahead of the rider (so the rider pitches to minus this angle).
class GroundSlope {
  public:
    static float signedAngle(const glm::vec3& normal, const glm::vec3& riderForward);
};

}  // namespace velorun
