/*
 * Checks RoadProximity's yes-or-no answer, whether a point is closer to the road than a distance,
 * against a plain search through every segment. Random points and distances are tried on open,
 * closed, straight and degenerate roads, and the edge cases of zero distance and an empty road are
 * tested separately.
 */
#include "scenery/RoadProximity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Random.h"

namespace velorun {
namespace {

// Measures in the xz plane, ignoring height, and needs at least one point. Closing adds a segment
// from the last point to the first, but only beyond two points: 240 points give 239 segments open
// and 240 closed, while two points give one either way.
float bruteDistance(const std::vector<glm::vec3>& points, bool closed, const glm::vec3& at) {
    const glm::vec2 p(at.x, at.z);
    if (points.size() == 1) return glm::length(p - glm::vec2(points[0].x, points[0].z));
    float best = std::numeric_limits<float>::max();
    const std::size_t segments = points.size() - 1 + (closed && points.size() > 2 ? 1 : 0);
    for (std::size_t i = 0; i < segments; ++i) {
        const glm::vec3& a = points[i];
        const glm::vec3& b = points[(i + 1) % points.size()];
        best = std::min(best, RoadProximity::segmentDistance(p, {a.x, a.z}, {b.x, b.z}));
    }
    return best;
}

// A road that winds back past itself, so the nearest segment is often not the one a point
// was measured from.
std::vector<glm::vec3> windingRoad() {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 240; ++i) {
        const float t = static_cast<float>(i) * 0.05f;
        // A figure of eight in x and z that drifts 20 along z per unit of t, so later loops pass
        // near earlier ones without repeating them.
        points.emplace_back(400.0f * std::sin(t), 3.0f * t,
                            250.0f * std::sin(2.0f * t) + 20.0f * t);
    }
    return points;
}

struct RoadCase {
    const char* name;
    std::vector<glm::vec3> points;
    bool closed;
};

TEST(RoadProximity, AgreesWithMeasuringEverySegment) {
    const std::vector<RoadCase> cases = {
        {"winding open road", windingRoad(), false},
        {"winding closed loop", windingRoad(), true},
        {"one long straight", {{0, 0, 0}, {0, 0, 900}}, false},
        {"a lone waypoint", {{5, 0, 5}}, false},
        {"two waypoints marked closed", {{0, 0, 0}, {50, 0, 0}}, true},
    };
    Random random;
    random.seed(7);
    for (const RoadCase& c : cases) {
        RoadProximity road(c.points, c.closed);
        int mismatches = 0;
        for (int i = 0; i < 4000; ++i) {
            const glm::vec3 at(random.range(-600.0f, 600.0f), 0.0f, random.range(-400.0f, 600.0f));
            const float within = random.range(0.5f, 80.0f);
            if (road.closerThan(at, within) != (bruteDistance(c.points, c.closed, at) < within)) {
                ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << c.name;
    }
}

// The comparison is strict: a point on the road is at distance 0, which is not below 0 but is
// below 0.1. A road without points is near nothing.
TEST(RoadProximity, NothingIsCloserThanNoDistance) {
    RoadProximity road({{0, 0, 0}, {0, 0, 100}}, false);
    EXPECT_FALSE(road.closerThan({0, 0, 50}, 0.0f));
    EXPECT_TRUE(road.closerThan({0, 0, 50}, 0.1f));
    EXPECT_FALSE(RoadProximity({}, false).closerThan({0, 0, 0}, 10.0f));
}

}  // namespace
}  // namespace velorun
