#include "rider/GroundSlope.h"

#include <algorithm>
#include <cmath>

namespace velorun {

namespace {
constexpr float kDegenerate = 1e-6f;
}

float GroundSlope::signedAngle(const glm::vec3& normal, const glm::vec3& riderForward) {
    float length = glm::length(normal);
    if (!(length > kDegenerate)) return 0.0f;
    glm::vec3 n = normal / length;
    float angle = glm::degrees(std::acos(std::clamp(n.y, -1.0f, 1.0f)));
    // Judged against the heading on the level: the rider's own forward lies in
    // the slope and would not tell a climb from a descent.
    glm::vec3 heading(riderForward.x, 0.0f, riderForward.z);
    return glm::dot(n, heading) > 0.0f ? -angle : angle;
}

}  // namespace velorun
