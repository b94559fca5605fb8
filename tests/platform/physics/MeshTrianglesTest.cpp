/*
 * Checks that MeshTriangles::find shows a Finder the same triangles in the same order as Bullet's
 * own walk, and stops when the finder asks. Grid supplies the mesh, Recorder keeps Bullet's full
 * list, StopAfter keeps what find showed, and expectSamePrefix compares the two. Bullet's list has
 * to be taken first, because the stopping counts are worked out from its length.
 */
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/MeshTriangles.h"

namespace velorun {
namespace {

// A wavy grid of triangles, as a road or terrain chunk is.
struct Grid {
    explicit Grid(int cells = 24) {
        for (int z = 0; z <= cells; ++z) {
            for (int x = 0; x <= cells; ++x) {
                // Heights run in steps of 0.3 from 0 to 1.2; x = 1, z = 0 gives 7 % 5 = 2 and so
                // 0.6.
                vertices.insert(vertices.end(),
                                {float(x), 0.3f * float((x * 7 + z * 3) % 5), float(z)});
            }
        }
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                // A row holds cells + 1 vertices. With 24 cells, the cell at x = 2, z = 1 has i =
                // 27 and the triangles 27, 28, 52 and 28, 53, 52.
                const int i = z * (cells + 1) + x;
                indices.insert(indices.end(), {i, i + 1, i + cells + 1});
                indices.insert(indices.end(), {i + 1, i + cells + 2, i + cells + 1});
            }
        }
        // The array keeps pointers into both vectors and copies nothing, so they must be complete
        // by now and must not grow later.
        array = std::make_unique<btTriangleIndexVertexArray>(
            int(indices.size() / 3), indices.data(), 3 * int(sizeof(int)), int(vertices.size() / 3),
            vertices.data(), 3 * int(sizeof(float)));
        shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
        // Another kind of concave shape, which takes Bullet's own walk.
        scaled = std::make_unique<btScaledBvhTriangleMeshShape>(shape.get(), btVector3(1, 2, 1));
    }
    // The order of these members matters: they are destroyed from last to first, so each shape
    // goes before the data it points to.
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaled;
};

struct Seen {
    int index;
    // Copies, because the corners passed to a callback are only good during the call.
    btVector3 corners[3];
};

// Bullet's own walk, recording every triangle in its order.
struct Recorder : btTriangleCallback {
    void processTriangle(btVector3* t, int, int index) override {
        seen.push_back({index, {t[0], t[1], t[2]}});
    }
    std::vector<Seen> seen;
};

// Records what it is shown and stops at the given count.
struct StopAfter : MeshTriangles::Finder {
    explicit StopAfter(std::size_t n) : limit(n) {}
    bool found(btVector3* t, int, int index) override {
        seen.push_back({index, {t[0], t[1], t[2]}});
        // The triangle is recorded before the count is compared, so a stopped walk has seen
        // exactly limit triangles.
        return seen.size() >= limit;
    }
    std::size_t limit;
    std::vector<Seen> seen;
};

// Corners are compared exactly, without a tolerance. A shorter walk passes here, so callers check
// the length themselves.
void expectSamePrefix(const std::vector<Seen>& walked, const std::vector<Seen>& bullet) {
    ASSERT_LE(walked.size(), bullet.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].index, bullet[i].index) << "triangle " << i;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(walked[i].corners[k], bullet[i].corners[k]);
    }
}

TEST(MeshTriangles, ShowsBulletsTrianglesInItsOrderUntilTheFinderStops) {
    struct Box {
        const char* what;
        btVector3 lo, hi;
    };
    const Box boxes[] = {
        {"a corner", {-1, -1, -1}, {3.5f, 2, 2.5f}},
        {"a strip across", {-5, 0.5f, 10.2f}, {40, 0.8f, 11.7f}},
        {"everything", {-100, -100, -100}, {100, 100, 100}},
        {"beside the grid", {30, -1, 0}, {35, 2, 5}},
    };
    Grid grid;
    for (const btConcaveShape* mesh : {static_cast<const btConcaveShape*>(grid.shape.get()),
                                       static_cast<const btConcaveShape*>(grid.scaled.get())}) {
        for (const Box& box : boxes) {
            SCOPED_TRACE(std::string(box.what) +
                         (mesh == grid.shape.get() ? ", tree" : ", scaled"));
            Recorder bullet;
            mesh->processAllTriangles(&bullet, box.lo, box.hi);
            // Stops at the first triangle, part of the way, and at a count that is never reached,
            // where find must show everything and return false. Beside the grid Bullet's list is
            // empty, so even a stop at 1 is not reached.
            for (std::size_t stop : {std::size_t{1}, std::size_t{7}, bullet.seen.size() + 1}) {
                StopAfter finder(stop);
                const bool stopped = MeshTriangles::find(*mesh, box.lo, box.hi, finder);
                EXPECT_EQ(stopped, stop <= bullet.seen.size());
                EXPECT_EQ(finder.seen.size(), std::min(stop, bullet.seen.size()));
                expectSamePrefix(finder.seen, bullet.seen);
            }
        }
    }
}

TEST(MeshTriangles, ReadsTheMeshScaling) {
    Grid grid(4);
    // The box below is in scaled coordinates: the grid now spans x = 0 to 8 and z = 0 to 2, so a
    // walk that ignored the scaling would pick other triangles.
    grid.shape->setLocalScaling(btVector3(2, 3, 0.5f));
    const btVector3 lo(-1, -1, -1), hi(3, 5, 1);
    Recorder bullet;
    grid.shape->processAllTriangles(&bullet, lo, hi);
    // With an empty list there would be nothing to compare.
    ASSERT_FALSE(bullet.seen.empty());
    // The limit equals Bullet's count, so find must stop on the very last triangle and still
    // return true.
    StopAfter finder(bullet.seen.size());
    EXPECT_TRUE(MeshTriangles::find(*grid.shape, lo, hi, finder));
    expectSamePrefix(finder.seen, bullet.seen);
}

}  // namespace
}  // namespace velorun
