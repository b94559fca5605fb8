#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "scenery/CellLists.h"
#include "scenery/GroundHeights.h"

namespace velorun {

class Mesh;

// Heights of a ground mesh straight below or above a point, for standing things on the
// terrain. The triangles are sorted into a grid over the ground plane, so a query only
// looks at the few under the point. Where the ground overlaps itself (a road crossing
// under another), the height nearest the reference height wins.
class GroundProbe : public GroundHeights {
  public:
    static constexpr float kDefaultCell = 8.0f;

    GroundProbe() = default;
    // `toWorld` places the meshes' vertices in the world.
    explicit GroundProbe(const Mesh& mesh, const glm::mat4& toWorld = glm::mat4(1.0f),
                         float cellSize = kDefaultCell);
    // Ground made of several pieces (a terrain cut into chunks); null entries are skipped.
    explicit GroundProbe(const std::vector<const Mesh*>& meshes,
                         const glm::mat4& toWorld = glm::mat4(1.0f), float cellSize = kDefaultCell);

    bool empty() const override { return triangles_.empty(); }
    // The ground height at (x, z); nullopt off the mesh.
    std::optional<float> heightAt(float x, float z, float nearY) const override;

    // The weights of a, b and c at (x, z) when the point lies over the triangle (within a
    // hair of its edges); the height there is their sum of the corners' heights.
    static std::optional<glm::vec3> weightsOver(glm::vec2 a, glm::vec2 b, glm::vec2 c, float x,
                                                float z);
    static float heightOf(const glm::vec3& weights, float ya, float yb, float yc) {
        return weights.x * ya + weights.y * yb + weights.z * yc;
    }

  private:
    void add(const Mesh& mesh, const glm::mat4& toWorld);
    void index();
    std::size_t cellIndex(int cx, int cz) const;
    bool cellOf(float x, float z, int& cx, int& cz) const;
    template <typename Visit>
    void forEachCellOfEachTriangle(const std::vector<glm::ivec2>& vertexCells, Visit&& visit) const;

    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> triangles_;  // three vertex indices each
    CellLists cells_;                       // triangle numbers
    glm::vec2 origin_{0.0f};
    float cell_ = kDefaultCell;
    float perCell_ = 1.0f / kDefaultCell;
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace velorun
