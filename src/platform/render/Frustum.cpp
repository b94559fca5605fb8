/*
 * Turns a view-projection matrix into six inward-facing planes and tests spheres against each in
 * turn, so a sphere outside near a corner may still pass.
 */
#include "platform/render/Frustum.h"

namespace velorun {

Frustum Frustum::fromMatrix(const glm::mat4& m) {
    // Rows of the matrix combine into the clip planes (Gribb and Hartmann).
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Scaling w along with the normal makes the dot product in intersectsSphere a true distance,
    // comparable with a radius.
    for (glm::vec4& p : f.planes_) {
        float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::intersectsSphere(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace velorun
