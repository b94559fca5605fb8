/*
 * Feeds waypoints to the road builder and checks the road and terrain meshes it returns. A
 * waypoint is a position plus a right axis that carries the bank; the builder turns the list into
 * frames, and build() cuts the result into matching road and terrain chunks. Most checks probe the
 * finished triangles, by height at an x and z or by face direction, and some compare them with
 * surfacePoint(), which gives the surface without a mesh. Sharp bends, closed loops and unusable
 * input have their own tests.
 */
#include "art/RoadBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "art/MeshChecks.h"
#include "platform/Log.h"

namespace velorun {
namespace {

using Point = RoadBuilder::Point;

// Height tolerance at the waypoints themselves. Points off the centre line and between waypoints
// get wider limits of their own.
constexpr float kOnSurface = 0.02f;

// An S-bend that climbs, with the waypoints' right axes tilted by a bank.
std::vector<Point> winding(float bankDegrees) {
    std::vector<Point> pts;
    for (int i = 0; i < 14; ++i) {
        float t = static_cast<float>(i);
        // Over the 14 points z runs from 0 to 117 and y climbs from 0 to about 6.2, while x swings
        // to one side and crosses back near the ninth step.
        glm::vec3 p(12.0f * std::sin(t * 0.35f), 0.4f * t + 2.0f * std::sin(t * 0.2f), 9.0f * t);
        // The right axis is only a placeholder: the real one needs the next waypoint, which does
        // not exist yet, so a second pass fills it in.
        pts.push_back({p, {1, 0, 0}});
    }
    // Right axes across the chord, banked about it.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The neighbours are clamped at the ends: the first point uses itself and the next, the
        // last uses the previous and itself. The two are therefore never the same point, which
        // normalize() could not handle.
        glm::vec3 a = pts[i > 0 ? i - 1 : i].position;
        glm::vec3 b = pts[i + 1 < pts.size() ? i + 1 : i].position;
        glm::vec3 f = glm::normalize(b - a);
        glm::vec3 flat = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
        float bank = glm::radians(bankDegrees);
        // A positive bank lowers the right side. At 8 degrees a point 3 units to the right is
        // about 0.42 lower, and at -12 degrees about 0.62 higher.
        pts[i].right = std::cos(bank) * flat + std::sin(bank) * glm::vec3(0, -1, 0);
    }
    return pts;
}

// Copies the pointers, not the meshes, so a height probe can hit road or terrain alike.
std::vector<std::shared_ptr<Mesh>> all(const RoadBuilder::Meshes& m) {
    std::vector<std::shared_ptr<Mesh>> out = m.road;
    out.insert(out.end(), m.terrain.begin(), m.terrain.end());
    return out;
}

class RoadBanks : public ::testing::TestWithParam<float> {};

TEST_P(RoadBanks, EveryWaypointLiesOnTheRoadAndTheBankTiltsIt) {
    const float bank = GetParam();
    const auto pts = winding(bank);
    RoadBuilder builder(pts);
    ASSERT_TRUE(builder.valid());
    const auto meshes = builder.build();
    ASSERT_FALSE(meshes.road.empty());
    const float across = 3.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const glm::vec3 p = pts[i].position;
        auto h = test::heightAt(meshes.road, p.x, p.z);
        ASSERT_TRUE(h.has_value()) << "no road over waypoint " << i;
        EXPECT_NEAR(*h, p.y, kOnSurface) << "waypoint " << i;
        // A point across the road along the waypoint's right axis is on the surface too: a
        // banked right axis gives a tilted road.
        glm::vec3 r = glm::normalize(pts[i].right);
        // An unbanked road would miss these points by about 0.42 at 8 degrees, far beyond the 0.08
        // allowed, so the check does prove the tilt.
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 q = p + r * (side * across);
            auto hq = test::heightAt(meshes.road, q.x, q.z);
            ASSERT_TRUE(hq.has_value()) << "waypoint " << i << " side " << side;
            EXPECT_NEAR(*hq, q.y, 0.08f) << "waypoint " << i << " side " << side;
        }
    }
}

// Zero is the plain case; banks of both signs catch a builder that tilts the wrong way or ignores
// the sign.
INSTANTIATE_TEST_SUITE_P(FlatAndBanked, RoadBanks, ::testing::Values(0.0f, 8.0f, -12.0f));

TEST(RoadBuilder, MeshesAreConsistentAndFaceUp) {
    RoadBuilder builder(winding(6.0f));
    const auto meshes = builder.build();
    ASSERT_FALSE(meshes.terrain.empty());
    for (const auto& m : all(meshes)) {
        EXPECT_TRUE(test::meshIsConsistent(*m));
        EXPECT_TRUE(test::windingMatchesNormals(*m));
        for (const auto& s : m->submeshes) {
            // Adding to k instead of subtracting from the size keeps an empty sub-mesh from
            // wrapping the unsigned count round to a huge number.
            for (std::size_t k = 0; k + 2 < s.size(); k += 3) {
                glm::vec3 n = glm::cross(m->positions[s[k + 1]] - m->positions[s[k]],
                                         m->positions[s[k + 2]] - m->positions[s[k]]);
                // Strictly greater, so triangles with no area or standing upright fail as well as
                // those turned down.
                ASSERT_GT(n.y, 0.0f) << m->name() << " has a face turned down";
            }
        }
    }
    const auto& road = *meshes.road.front();
    EXPECT_FALSE(road.submeshes[RoadBuilder::asphaltSubmesh].empty());
    EXPECT_FALSE(road.submeshes[RoadBuilder::lineSubmesh].empty());
    EXPECT_FALSE(road.submeshes[RoadBuilder::shoulderSubmesh].empty());
}

TEST(RoadBuilder, TerrainStartsExactlyAtTheRoadEdge) {
    RoadBuilder builder(winding(10.0f));
    const auto meshes = builder.build();
    ASSERT_EQ(meshes.road.size(), meshes.terrain.size());
    // Every outer road vertex is also a terrain vertex: no gap, no step.
    for (std::size_t c = 0; c < meshes.road.size(); ++c) {
        const Mesh& road = *meshes.road[c];
        const Mesh& ground = *meshes.terrain[c];
        int checked = 0;
        for (std::size_t i = 0; i < road.positions.size(); ++i) {
            // Outer columns are the first and last of each row.
            const std::size_t columns = 10;
            // Relies on the road's vertex layout of 10 per row: vertex 29 gives remainder 9 and is
            // the last of its row. A change in the cross-section has to be followed here, or inner
            // vertices would be tested as edges.
            if (i % columns != 0 && i % columns != columns - 1) continue;
            const glm::vec3& p = road.positions[i];
            float nearest = 1e9f;
            for (const auto& q : ground.positions) nearest = std::min(nearest, glm::length(q - p));
            EXPECT_LT(nearest, 1e-5f) << "chunk " << c << " vertex " << i;
            ++checked;
        }
        // Without this, a road chunk with no vertices would pass with nothing compared.
        EXPECT_GT(checked, 0);
    }
    // And the ground runs on without a step just past the edge.
    for (float param : {1.0f, 4.5f, 9.25f}) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 in = builder.surfacePoint(param, side * (builder.roadHalfWidth() - 0.01f));
            glm::vec3 out = builder.surfacePoint(param, side * (builder.roadHalfWidth() + 0.01f));
            EXPECT_LT(std::abs(in.y - out.y), 0.01f);
        }
    }
}

TEST(RoadBuilder, SurfacePointMatchesTheMeshes) {
    RoadBuilder builder(winding(5.0f));
    const auto meshes = builder.build();
    for (float param : {0.5f, 3.3f, 7.8f, 11.1f}) {
        // The offsets run from the terrain on one side across the road to the terrain on the
        // other, so the probe needs both sets of meshes.
        for (float lateral : {-20.0f, -4.3f, -1.0f, 0.0f, 2.0f, 4.4f, 15.0f}) {
            glm::vec3 p = builder.surfacePoint(param, lateral);
            auto h = test::heightAt(all(meshes), p.x, p.z);
            ASSERT_TRUE(h.has_value()) << param << " " << lateral;
            // The meshes are facets of the same surface.
            EXPECT_NEAR(*h, p.y, 0.25f) << param << " " << lateral;
        }
    }
}

TEST(RoadBuilder, TightBendsDoNotFoldTheTerrain) {
    // A hairpin: 180 degrees on a 15 m radius, well inside the 60 m terrain strip.
    std::vector<Point> pts;
    for (int i = 0; i <= 12; ++i) {
        float a = std::numbers::pi_v<float> * static_cast<float>(i) / 12.0f;
        // The right axis points away from the centre, so the left side is the inside of the bend.
        // The points are 15 degrees apart.
        pts.push_back(
            {{15.0f * std::cos(a), 0.0f, 15.0f * std::sin(a)}, {std::cos(a), 0, std::sin(a)}});
    }
    // Straight lead-in and lead-out of 20 units. Their right axes are opposite, +X going out and
    // -X coming back, because the direction of travel has reversed.
    pts.insert(pts.begin(), {{15.0f, 0.0f, -20.0f}, {1, 0, 0}});
    pts.push_back({{-15.0f, 0.0f, -20.0f}, {-1, 0, 0}});
    RoadBuilder builder(pts);
    const auto meshes = builder.build();
    for (const auto& m : meshes.terrain) {
        for (const auto& s : m->submeshes) {
            for (std::size_t k = 0; k + 2 < s.size(); k += 3) {
                glm::vec3 n = glm::cross(m->positions[s[k + 1]] - m->positions[s[k]],
                                         m->positions[s[k + 2]] - m->positions[s[k]]);
                // Allows zero, unlike the face check on the gentle bends: where the strip is
                // narrowed, triangles may shrink to nothing but must not turn over.
                ASSERT_GE(n.y, 0.0f) << "terrain folded over in the bend";
            }
        }
    }
    // The inside (left, towards the centre of the bend) was narrowed, the outside was not.
    const auto& mid = builder.frames()[builder.frames().size() / 2];
    // The points are symmetrical, so the middle frame is at the top of the bend. A left strip of
    // 15 or more would reach the centre and cross the ground from the other side.
    EXPECT_LT(mid.terrainLeft, 15.0f);
    EXPECT_FLOAT_EQ(mid.terrainRight, builder.style().terrainWidth);
}

TEST(RoadBuilder, ClosedLoopJoinsItsEnds) {
    std::vector<Point> pts;
    // The last point is 22.5 degrees short of the first. The loop is not closed by repeating a
    // waypoint; the closed style has to add the final stretch.
    for (int i = 0; i < 16; ++i) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 16.0f;
        pts.push_back(
            {{80.0f * std::cos(a), 0.0f, 80.0f * std::sin(a)}, {std::cos(a), 0, std::sin(a)}});
    }
    RoadBuilder::Style style;
    style.closed = true;
    RoadBuilder builder(pts, style);
    const auto& frames = builder.frames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_LT(glm::length(frames.front().position - frames.back().position), 1e-4f);
    // The circle measures about 502.7. Straight lines between the 16 points would total about
    // 499.4 and miss the limit of 2, so the length must follow the curve.
    EXPECT_NEAR(builder.length(), 2.0f * std::numbers::pi_v<float> * 80.0f, 2.0f);
    auto meshes = builder.build();
    EXPECT_GT(meshes.road.size(), 1u);  // 500 m of road in chunks
    for (const auto& m : meshes.road) EXPECT_TRUE(test::meshIsConsistent(*m));
}

TEST(RoadBuilder, TooFewWaypointsGiveNoMeshesAndSaySo) {
    // The capture has to exist before the builder, or a message logged in the constructor would be
    // missed.
    Log::Capture log;
    // Two waypoints are given, but only 0.01 apart, and the builder must still refuse them: points
    // that close do not count as two.
    RoadBuilder builder({{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0.01f}, {1, 0, 0}}});
    EXPECT_FALSE(builder.valid());
    auto meshes = builder.build();
    EXPECT_TRUE(meshes.road.empty());
    EXPECT_TRUE(meshes.terrain.empty());
    EXPECT_TRUE(log.contains(Log::Level::Error, "at least two"));
    EXPECT_EQ(builder.surfacePoint(0.0f, 1.0f), glm::vec3(0.0f));
}

TEST(RoadBuilder, BadRightAxesFallBackToLevelRoad) {
    Log::Capture log;
    // Three kinds of bad axis: no length, pointing along the road, and pointing to the wrong side.
    // The road runs along +Z, so the right axis of each frame must come out as +X.
    std::vector<Point> pts = {
        {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 10}, {0, 0, 1}}, {{0, 0, 20}, {-1, 0, 0}}};
    RoadBuilder builder(pts);
    ASSERT_TRUE(builder.valid());
    for (const auto& f : builder.frames()) {
        EXPECT_GT(f.up.y, 0.99f);
        EXPECT_NEAR(f.right.x, 1.0f, 1e-3f);
    }
    EXPECT_TRUE(log.contains(Log::Level::Error, "turned round"));
}

}  // namespace
}  // namespace velorun
