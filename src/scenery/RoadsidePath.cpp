/*
 * Measures the waypoints once, in the constructor, into a table of running distances that the
 * lookups by distance or waypoint read. A closed road gains one more table entry but no extra
 * point, so code that walks the segments wraps the end index round to the first point.
 */
#include "scenery/RoadsidePath.h"

#include <algorithm>
#include <limits>

#include "scenery/RoadProximity.h"

namespace velorun {

namespace {

glm::vec3 flat(const glm::vec3& v) {
    const glm::vec3 f(v.x, 0.0f, v.z);
    const float l = glm::length(f);
    return l > RoadsidePath::minimumSegment ? f / l : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

RoadsidePath::RoadsidePath(std::vector<glm::vec3> points, bool closed)
    : points_(std::move(points)) {
    along_.reserve(points_.size() + 1);
    float s = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) s += glm::length(points_[i] - points_[i - 1]);
        along_.push_back(s);
    }
    if (closed && points_.size() > 2) {
        s += glm::length(points_.front() - points_.back());
        // Three waypoints 10 apart in a closed triangle give 0, 10, 20, 30: four entries, three
        // segments.
        along_.push_back(s);
    }
    length_ = s;
}

float RoadsidePath::distanceOf(int waypoint) const {
    if (along_.empty()) return 0.0f;
    const auto i =
        static_cast<std::size_t>(std::clamp(waypoint, 0, static_cast<int>(points_.size()) - 1));
    return along_[i];
}

RoadsidePath::Frame RoadsidePath::frameAt(float distance) const {
    Frame f;
    if (points_.empty()) return f;
    if (points_.size() == 1) {
        f.position = points_.front();
        return f;
    }
    const float s = std::clamp(distance, 0.0f, length_);
    // Finds the first entry beyond s; the segment starts one before it. With 0, 10, 20, 30, s = 10
    // gives segment 1 at t = 0, while s = 30 runs off the table and is pulled back to segment 2 at
    // t = 1.
    const auto it = std::upper_bound(along_.begin(), along_.end(), s);
    const std::size_t segments = along_.size() - 1;
    std::size_t i = it == along_.begin() ? 0 : static_cast<std::size_t>(it - along_.begin()) - 1;
    i = std::min(i, segments - 1);
    const glm::vec3& a = points_[i];
    const glm::vec3& b = points_[(i + 1) % points_.size()];
    const float span = along_[i + 1] - along_[i];
    // Repeated waypoints leave no span to divide by, so the frame stays at the segment's start.
    const float t = span > RoadsidePath::minimumSegment ? (s - along_[i]) / span : 0.0f;
    f.position = a + (b - a) * t;
    f.forward = flat(b - a);
    f.right = {f.forward.z, 0.0f, -f.forward.x};
    f.index = static_cast<int>(i);
    return f;
}

float RoadsidePath::distanceToRoad(const glm::vec3& point) const {
    const glm::vec2 p(point.x, point.z);
    if (points_.size() == 1) return glm::length(p - glm::vec2(points_[0].x, points_[0].z));
    float best = std::numeric_limits<float>::max();
    const std::size_t segments = along_.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const glm::vec3& a = points_[i];
        const glm::vec3& b = points_[(i + 1) % points_.size()];
        best = std::min(best, RoadProximity::segmentDistance(p, {a.x, a.z}, {b.x, b.z}));
    }
    return best;
}

}  // namespace velorun
