#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace velorun {

// Flat polygons for extruded outlines: their winding and their triangles.
class PolygonTriangulator {
  public:
    // Positive for a counter-clockwise polygon.
    static float signedArea(std::span<const glm::vec2> poly);
    // Ear clipping of a simple counter-clockwise polygon into index triples; a polygon that
    // is not simple gets its rest fanned rather than looping forever.
    static std::vector<int> triangulate(std::span<const glm::vec2> poly);

  private:
    static bool insideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                               const glm::vec2& c);
};

}  // namespace velorun
