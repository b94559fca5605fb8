#include "scenery/RoadProximity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velorun {

RoadProximity::RoadProximity(const std::vector<glm::vec3>& points, bool closed) {
    for (const glm::vec3& p : points) ends_.emplace_back(p.x, p.z);
    if (closed && points.size() > 2) ends_.push_back(ends_.front());
    if (ends_.empty()) return;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& e : ends_) {
        lo = glm::min(lo, e);
        hi = glm::max(hi, e);
    }
    origin_ = lo;
    cells_ = glm::ivec2(glm::floor((hi - lo) / kCellSize)) + 1;
    segments_.build(static_cast<std::size_t>(cells_.x) * static_cast<std::size_t>(cells_.y),
                    [&](auto&& visit) { forEachCellOfEachSegment(visit); });
}

template <typename Visit>
void RoadProximity::forEachCellOfEachSegment(Visit&& visit) const {
    // A lone waypoint is a segment of no length.
    const std::size_t segments = ends_.size() == 1 ? 1 : ends_.size() - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        const glm::vec2 a = ends_[s], b = ends_[std::min(s + 1, ends_.size() - 1)];
        const glm::ivec2 lo = cellOf(glm::min(a, b)), hi = cellOf(glm::max(a, b));
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x)
                visit(cellIndex({x, y}), static_cast<std::uint32_t>(s));
        }
    }
}

bool RoadProximity::closerThan(const glm::vec3& point, float distance) const {
    if (ends_.empty() || !(distance > 0.0f)) return false;
    const glm::vec2 p(point.x, point.z);
    // Every segment closer than `distance` has its nearest point inside this square.
    const glm::ivec2 lo = cellOf(p - distance), hi = cellOf(p + distance);
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            for (const std::uint32_t s : segments_.items(cellIndex({x, y}))) {
                const glm::vec2 a = ends_[s],
                                b = ends_[std::min<std::size_t>(s + 1, ends_.size() - 1)];
                if (segmentDistance(p, a, b) < distance) return true;
            }
        }
    }
    return false;
}

float RoadProximity::segmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    const float t = l2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Outside the grid clamps to its edge squares: nothing of the road lies beyond them.
glm::ivec2 RoadProximity::cellOf(const glm::vec2& p) const {
    const glm::vec2 f = glm::floor((p - origin_) / kCellSize);
    const glm::vec2 limit(cells_ - 1);
    return glm::ivec2(glm::clamp(f, glm::vec2(0.0f), limit));
}

std::size_t RoadProximity::cellIndex(const glm::ivec2& cell) const {
    return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(cells_.x) +
           static_cast<std::size_t>(cell.x);
}

}  // namespace velorun
