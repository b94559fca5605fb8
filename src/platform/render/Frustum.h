#pragma once

#include <array>
#include <glm/glm.hpp>

namespace velorun {

// The six planes of a view volume, for skipping objects that cannot be seen.
class Frustum {
  public:
    // From a (perspective or orthographic) view-projection matrix.
    static Frustum fromMatrix(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one plane.
    bool intersectsSphere(const glm::vec3& center, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_{};  // xyz inward normal, w offset
};

}  // namespace velorun
