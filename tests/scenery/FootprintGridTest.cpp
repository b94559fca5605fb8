#include "scenery/FootprintGrid.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"

namespace velorun {
namespace {

struct Footprint {
    glm::vec3 at;
    float radius;
};

bool overlapsAny(const std::vector<Footprint>& all, const glm::vec3& at, float radius) {
    for (const Footprint& f : all) {
        const float gap = radius + f.radius;
        const glm::vec2 d = glm::vec2(at.x, at.z) - glm::vec2(f.at.x, f.at.z);
        if (glm::dot(d, d) < gap * gap) return true;
    }
    return false;
}

// The grid's answer is the one going through every footprint gives: for small and large
// footprints, across cell edges and negative coordinates, whatever the height.
TEST(FootprintGrid, AnswersAsCheckingEveryFootprint) {
    struct Case {
        float cell;
        float largest;  // footprints' radii up to this
        float spread;   // over a square this wide round the origin
    };
    for (const Case& c : {Case{8.0f, 5.4f, 400.0f}, Case{2.0f, 12.0f, 150.0f},
                          Case{8.0f, 0.5f, 60.0f}, Case{0.1f, 1.0f, 30.0f}}) {
        Random random(7);
        FootprintGrid grid(c.cell);
        std::vector<Footprint> all;
        int hits = 0;
        for (int i = 0; i < 3000; ++i) {
            const glm::vec3 at(random.range(-c.spread, c.spread) * 0.5f, random.range(-9.0f, 9.0f),
                               random.range(-c.spread, c.spread) * 0.5f);
            const float radius = random.range(0.0f, c.largest);
            const bool expected = overlapsAny(all, at, radius);
            ASSERT_EQ(grid.overlaps(at, radius), expected) << "cell " << c.cell << ", try " << i;
            if (expected) {
                ++hits;
            } else {
                grid.add(at, radius);
                all.push_back({at, radius});
            }
        }
        EXPECT_GT(hits, 100) << "cell " << c.cell;
        EXPECT_GT(all.size(), 30u) << "cell " << c.cell;
    }
}

TEST(FootprintGrid, TouchingIsNotOverlappingAndClearingEmptiesIt) {
    FootprintGrid grid;
    grid.add({0.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_FALSE(grid.overlaps({3.0f, 5.0f, 0.0f}, 2.0f));
    EXPECT_TRUE(grid.overlaps({2.99f, -5.0f, 0.0f}, 2.0f));
    grid.clear();
    EXPECT_FALSE(grid.overlaps({0.0f, 0.0f, 0.0f}, 1.0f));
}

}  // namespace
}  // namespace velorun
