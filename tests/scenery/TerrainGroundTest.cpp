/*
 * Holds TerrainGround, which answers height queries from a RoadBuilder's grid, to the answers of a
 * GroundProbe over the meshes the same builder makes. The roads are generated from formulas
 * through pointsAlong, chosen for awkward shapes. For each road the test gathers spots on, beside
 * and beyond the terrain, asks both sides for the height near several levels, and compares the
 * results bit for bit. A second test covers builders that yield no terrain at all.
 */
#include "scenery/TerrainGround.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "art/RoadBuilder.h"
#include "platform/Log.h"
#include "scenery/GroundProbe.h"

namespace velorun {
namespace {

using Point = RoadBuilder::Point;

// Positions come first, with a placeholder for right, because the second pass needs both
// neighbours of a point. The direction runs from the previous point to the next, and at either end
// from or to the point itself. Crossing it with the up axis gives a level, sideways vector even on
// a climb: heading along +z gives -x. At least two distinct points are needed, as a zero direction
// cannot be normalized.
std::vector<Point> pointsAlong(int count, auto&& at) {
    std::vector<Point> pts;
    for (int i = 0; i < count; ++i) pts.push_back({at(static_cast<float>(i)), {1, 0, 0}});
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const glm::vec3 a = pts[i > 0 ? i - 1 : i].position;
        const glm::vec3 b = pts[i + 1 < pts.size() ? i + 1 : i].position;
        pts[i].right = glm::normalize(glm::cross(b - a, glm::vec3(0, 1, 0)));
    }
    return pts;
}

struct Road {
    std::string name;
    std::vector<Point> points;
    bool closed;
};

// Bends, climbs, a road that passes over itself (two grounds under one point) and a loop.
std::vector<Road> roads() {
    const float pi = std::numbers::pi_v<float>;
    return {
        {"climbing S-bend",
         pointsAlong(
             30,
             [](float t) { return glm::vec3(25.0f * std::sin(t * 0.3f), 0.6f * t, 14.0f * t); }),
         false},
        {"hairpins",
         pointsAlong(40,
                     [](float t) {
                         // z gains 5 per step but the cosine term takes away up to 10, so the road
                         // turns back on itself in z wherever sin(t * 0.5) is above 0.5.
                         return glm::vec3(60.0f * std::sin(t * 0.5f), 0.3f * t,
                                          5.0f * t + 20.0f * std::cos(t * 0.5f));
                     }),
         false},
        {"figure of eight over itself",
         pointsAlong(48,
                     [pi](float t) {
                         // Dividing by 47 makes the last of the 48 points reach a full turn. At
                         // half a turn x and z are back at 0 while the height is 12, against 0 at
                         // the start, which gives the two levels at the crossing.
                         const float a = t / 47.0f * 2.0f * pi;
                         return glm::vec3(150.0f * std::sin(a), 12.0f * std::sin(a * 0.5f),
                                          90.0f * std::sin(2.0f * a));
                     }),
         false},
        {"loop",
         pointsAlong(36,
                     [pi](float t) {
                         // Dividing by 36 leaves the last of the 36 points ten degrees short of
                         // the first, so no point is doubled; the closed style joins the gap.
                         const float a = t / 36.0f * 2.0f * pi;
                         return glm::vec3(200.0f * std::cos(a), 4.0f * std::sin(3.0f * a),
                                          120.0f * std::sin(a));
                     }),
         true},
    };
}

// Two empty answers agree, and an empty one never equals a height. Heights are compared by their
// bytes, so even 0.0 and -0.0 count as different.
bool same(const std::optional<float>& a, const std::optional<float>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || std::memcmp(&*a, &*b, sizeof(float)) == 0;
}

// The terrain's heights straight from the builder's grid must be exactly what a probe over
// the built terrain chunks says, at points all over and round the terrain (its vertices and
// edges too, where the probe's tolerance and tie order decide), from above and below.
TEST(TerrainGround, AnswersAsAProbeOverTheTerrainMeshes) {
    for (const Road& road : roads()) {
        RoadBuilder::Style style;
        style.closed = road.closed;
        style.terrainWidth = 45.0f;
        style.terrainRise = 14.0f;
        style.terrainRoughness = 5.0f;
        style.chunkLength = 60.0f;  // several chunks
        const RoadBuilder builder(road.points, style);
        ASSERT_TRUE(builder.valid()) << road.name;
        const RoadBuilder::Meshes meshes = builder.build();
        // These pointers are borrowed from meshes, which stays in scope until both sides have been
        // queried.
        std::vector<const Mesh*> terrain;
        for (const auto& m : meshes.terrain) terrain.push_back(m.get());
        ASSERT_GT(terrain.size(), 2u) << road.name;
        const GroundProbe probe(terrain);
        const TerrainGround ground(builder);
        ASSERT_FALSE(ground.empty()) << road.name;

        std::vector<glm::vec2> spots;
        for (const Mesh* m : terrain) {
            for (std::size_t i = 0; i < m->positions.size(); i += 3) {
                const glm::vec3& p = m->positions[i];
                spots.push_back({p.x, p.z});
                // A spot a hair off the vertex as well. Near a coordinate of 200 floats lie about
                // 0.000015 apart, so a shift of 0.0001 is not rounded away.
                spots.push_back({p.x + 1e-4f, p.z - 1e-4f});
            }
        }
        // Ten units past the terrain's edge, so that some spots should have no ground.
        const float reach = builder.roadHalfWidth() + style.terrainWidth + 10.0f;
        // Runs from one point before the start to beyond the last index, and the step of 0.37
        // lands mostly between points.
        for (float at = -1.0f; at < static_cast<float>(road.points.size()); at += 0.37f) {
            for (float across = -reach; across <= reach; across += 1.3f) {
                // The offset goes diagonally in x and z instead of along the road's own right, so
                // the cut meets the road at changing angles.
                const glm::vec3 p =
                    builder.surfacePoint(at, 0.0f) + glm::vec3(across * 0.7f, 0.0f, across * 0.7f);
                spots.push_back({p.x, p.z});
            }
        }
        int answered = 0, mismatches = 0;
        for (const glm::vec2& s : spots) {
            for (float nearY : {-50.0f, 3.0f, 40.0f}) {
                const auto expected = probe.heightAt(s.x, s.y, nearY);
                const auto got = ground.heightAt(s.x, s.y, nearY);
                if (expected) ++answered;
                // The count goes up only on a mismatch, and only the first five per road are
                // printed in full; the total is checked after the loop.
                if (!same(expected, got) && ++mismatches <= 5) {
                    ADD_FAILURE() << road.name << " at (" << s.x << ", " << s.y << ") near "
                                  << nearY << ": probe "
                                  << (expected ? std::to_string(*expected) : "none") << ", grid "
                                  << (got ? std::to_string(*got) : "none");
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << road.name;
        // Each spot is asked three times, so this needs more than a third of all queries to find
        // ground. Without it two sides that always answered nothing would pass.
        EXPECT_GT(answered, static_cast<int>(spots.size())) << road.name;
    }
}

TEST(TerrainGround, AStyleWithoutTerrainHasNoGround) {
    RoadBuilder::Style style;
    style.terrainWidth = 0.0f;
    // The builder is a temporary that is gone after this statement, so the queries below rely on
    // what the ground itself holds.
    const TerrainGround ground(RoadBuilder(roads()[0].points, style));
    EXPECT_TRUE(ground.empty());
    EXPECT_FALSE(ground.heightAt(0.0f, 0.0f, 0.0f));
    Log::Capture log;
    // A single point gives no stretch of road to lay terrain along.
    const TerrainGround none(RoadBuilder({{glm::vec3(0.0f), {1, 0, 0}}}));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.heightAt(0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace velorun
