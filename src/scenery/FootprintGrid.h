#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace velorun {

// Round footprints on the ground plane, sorted into square cells, so asking whether a new one
// would overlap any looks only at the cells it could reach instead of at every one.
class FootprintGrid {
  public:
    static constexpr float kDefaultCell = 8.0f;

    explicit FootprintGrid(float cellSize = kDefaultCell);

    void clear();
    void add(const glm::vec3& at, float radius);
    // True when a footprint of `radius` at `at` comes closer to one already added than their
    // radii together (the same test as going through every one).
    bool overlaps(const glm::vec3& at, float radius) const;

  private:
    struct Footprint {
        glm::vec2 at;
        float radius;
    };

    glm::ivec2 cellOf(glm::vec2 p) const;
    static std::uint64_t key(glm::ivec2 cell);

    float cell_;
    float largest_ = 0.0f;
    std::unordered_map<std::uint64_t, std::vector<Footprint>> cells_;
};

}  // namespace velorun
