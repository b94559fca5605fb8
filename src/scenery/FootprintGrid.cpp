/*
 * Finds overlaps between circles on the XZ plane through a hash of square cells. A circle is filed
 * once, under the cell of its centre, so a query has to widen its search by the largest radius
 * added so far; clear() resets that radius together with the cells. World z becomes the y of the
 * 2D points.
 */
#include "scenery/FootprintGrid.h"

#include <algorithm>
#include <cmath>

namespace velorun {

namespace {

constexpr float kSmallestCell = 0.5f;
constexpr float kReachMargin = 0.01f;  // metres, against rounding at the cells' edges

}  // namespace

FootprintGrid::FootprintGrid(float cellSize) : cell_(std::max(cellSize, kSmallestCell)) {}

void FootprintGrid::clear() {
    cells_.clear();
    largest_ = 0.0f;
}

glm::ivec2 FootprintGrid::cellOf(glm::vec2 p) const {
    return {static_cast<int>(std::floor(p.x / cell_)), static_cast<int>(std::floor(p.y / cell_))};
}

// Going through uint32 keeps a negative y from sign-extending over the x half.
std::uint64_t FootprintGrid::key(glm::ivec2 cell) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.x)) << 32) |
           static_cast<std::uint32_t>(cell.y);
}

void FootprintGrid::add(const glm::vec3& at, float radius) {
    const glm::vec2 p(at.x, at.z);
    cells_[key(cellOf(p))].push_back({p, radius});
    largest_ = std::max(largest_, radius);
}

bool FootprintGrid::overlaps(const glm::vec3& at, float radius) const {
    if (cells_.empty()) return false;
    const glm::vec2 p(at.x, at.z);
    const float reach = radius + largest_ + kReachMargin;
    const glm::ivec2 from = cellOf(p - glm::vec2(reach)), to = cellOf(p + glm::vec2(reach));
    for (int cz = from.y; cz <= to.y; ++cz) {
        for (int cx = from.x; cx <= to.x; ++cx) {
            const auto found = cells_.find(key({cx, cz}));
            if (found == cells_.end()) continue;
            for (const Footprint& f : found->second) {
                const float gap = radius + f.radius;
                const glm::vec2 d = p - f.at;
                // Strict, so circles that only touch don't overlap: radii 2 and 3 at distance 5
                // give 25 < 25, false.
                if (glm::dot(d, d) < gap * gap) return true;
            }
        }
    }
    return false;
}

}  // namespace velorun
