#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Mesh.h"

namespace velorun {

// Simple shapes centred on the origin, wound so their faces point outwards:
// placeholders, test scenes and parts of procedural art.
class MeshPrimitives {
  public:
    // 24 vertices (4 per face, so each face has its own flat normal), 12 triangles.
    static std::shared_ptr<Mesh> box(const glm::vec3& size = glm::vec3(1.0f),
                                     const glm::vec4& color = glm::vec4(1.0f));
    // Horizontal, facing +Y, `subdivisions` quads along each side, uv 0..1.
    static std::shared_ptr<Mesh> plane(const glm::vec2& size, int subdivisions = 1,
                                       const glm::vec4& color = glm::vec4(1.0f));
    // Upright, facing -Z (towards a camera looking along +Z), uv 0..1.
    static std::shared_ptr<Mesh> quad(const glm::vec2& size = glm::vec2(1.0f),
                                      const glm::vec4& color = glm::vec4(1.0f));

    // One face with outward normal `normal` and up direction `up` (both axes),
    // spanning `halfSize` around `center`.
    static void addFace(Mesh& mesh, const glm::vec3& center, const glm::vec3& normal,
                        const glm::vec3& up, const glm::vec3& halfSize, const glm::vec4& color);
};

}  // namespace velorun
