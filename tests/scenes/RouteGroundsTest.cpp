/*
 * Compares the grounds that RouteGrounds hands over with those worked out directly by RouteScenery
 * for the same road and style. The roads are synthetic curves, taken first to last and then last
 * to first, and both heights and meshes must match exactly. A second test destroys the object
 * while some roads are still untaken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenery/TerrainGround.h"
#include "scenes/RouteGrounds.h"

namespace velorun {
namespace {

const RouteScenery::Style kStyle{14.0f, 45.0f, {1, 1, 1, 1}};

// Twenty points from t = 0 to t = 1, climbing 3 and swinging sideways by up to 60. The bends value
// is the sine's angle in radians at the far end, not a number of curves: 1 only drifts to one
// side, 5 swings to one side and then the other.
RouteScenery::Road road(int bends, bool shown, float length = 400.0f) {
    RouteScenery::Road r;
    r.shown = shown;
    const int points = 20;
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / (points - 1);
        r.points.push_back(
            {{std::sin(t * static_cast<float>(bends)) * 60.0f, 3.0f * t, t * length}, {1, 0, 0}});
    }
    return r;
}

// Floats are compared without tolerance, since the same input must give the same result. A size
// mismatch leaves this helper before the index could run past the shorter list.
void expectSameMeshes(const std::vector<std::shared_ptr<Mesh>>& a,
                      const std::vector<std::shared_ptr<Mesh>>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->positions, b[i]->positions) << i;
        EXPECT_EQ(a[i]->normals, b[i]->normals) << i;
        EXPECT_EQ(a[i]->colors, b[i]->colors) << i;
        EXPECT_EQ(a[i]->submeshes, b[i]->submeshes) << i;
    }
}

// What the helpers hand over is what working each road out alone gives, whichever order the
// roads are taken in; a road too short for a ground has none, and a hidden one no meshes.
TEST(RouteGrounds, HandsOverWhatEachRoadGivesAloneInAnyOrder) {
    const std::vector<RouteScenery::Road> roads = {road(2, false),
                                                   road(5, true),
                                                   {{{{0, 0, 0}, {1, 0, 0}}}, false, true},
                                                   road(1, false, 900.0f),
                                                   road(3, true)};
    for (const bool backwards : {false, true}) {
        RouteGrounds grounds(roads, kStyle);
        ASSERT_EQ(grounds.size(), roads.size());
        for (std::size_t n = 0; n < roads.size(); ++n) {
            // With five roads, the backward pass takes 4, 3, 2, 1, 0.
            const std::size_t i = backwards ? roads.size() - 1 - n : n;
            const RouteScenery::Ground got = grounds.take(i);
            const auto heights = RouteScenery::heightsOf(roads[i], kStyle);
            const RoadBuilder::Meshes meshes = RouteScenery::meshesOf(roads[i], kStyle, 1);
            EXPECT_EQ(got.shown, roads[i].shown);
            // Both sides must agree on having no ground, which is the case of the one-point road.
            ASSERT_EQ(got.heights == nullptr, heights == nullptr) << i;
            expectSameMeshes(got.meshes.road, meshes.road);
            expectSameMeshes(got.meshes.terrain, meshes.terrain);
            if (!heights) continue;
            EXPECT_EQ(got.meshes.road.empty(), !roads[i].shown);
            // The grid reaches past the longest road, 900, and past the widest swing, 60, so
            // points beyond the road's ends and sides are compared too.
            for (float z = -20.0f; z < 920.0f; z += 7.0f) {
                for (float x = -120.0f; x < 120.0f; x += 9.0f) {
                    EXPECT_EQ(got.heights->heightAt(x, z, 0.0f), heights->heightAt(x, z, 0.0f))
                        << i << " at " << x << ", " << z;
                }
            }
        }
    }
}

// Left before every road is taken, it still ends without waiting on work nobody wants.
TEST(RouteGrounds, EndsWithRoadsNotTaken) {
    RouteGrounds grounds({road(2, true), road(4, false), road(6, false)}, kStyle);
    // Only the middle road is taken; the first and last are still open when the object is
    // destroyed.
    EXPECT_NE(grounds.take(1).heights, nullptr);
}

}  // namespace
}  // namespace velorun
