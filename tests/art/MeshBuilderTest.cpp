/*
 * Checks the mesh builder by the geometry it produces. Each solid is built alone and must be
 * closed, wound outward and, where a formula is at hand, of the right volume; the helpers in
 * MeshChecks.h do the measuring. The remaining tests cover the state that carries over from call
 * to call, the facing of quads, texture coordinates and degenerate input.
 */
#include "art/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "art/MeshChecks.h"

namespace velorun {
namespace {

struct SolidCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    float expectedVolume;  // 0: only check the sign
    float tolerance;
};

const float kPi = std::numbers::pi_v<float>;

class MeshBuilderSolids : public ::testing::TestWithParam<SolidCase> {};

// The volume is only meaningful for a closed surface, so read a failure of the closed check first.
// A solid turned inside out is still closed, and it is the sign of its volume that gives it away.
TEST_P(MeshBuilderSolids, AreClosedOutwardAndConsistent) {
    const SolidCase& c = GetParam();
    MeshBuilder b(c.name);
    c.build(b);
    auto mesh = b.finish();
    EXPECT_TRUE(test::meshIsConsistent(*mesh));
    EXPECT_TRUE(test::meshIsClosed(*mesh));
    EXPECT_TRUE(test::windingMatchesNormals(*mesh));
    float volume = test::signedVolume(*mesh);
    EXPECT_GT(volume, 0.0f) << "faces point inward";
    if (c.expectedVolume > 0.0f) {
        EXPECT_NEAR(volume, c.expectedVolume, c.tolerance);
    }
}

// Low-poly shapes are a little smaller than the round ones they approximate.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshBuilderSolids,
    ::testing::Values(
        SolidCase{"box",
                  [](MeshBuilder& b) {
                      // Size 2 x 3 x 4 gives 24. The box sits away from the origin, which must not
                      // change the result.
                      b.box({1, 2, 3}, {2, 3, 4});
                  },
                  24.0f, 1e-3f},
        SolidCase{"cylinder",
                  [](MeshBuilder& b) {
                      // The exact volume is pi * 1 * 2 = 6.28. A prism with 32 sides inside it has
                      // about 6.24, well within the tolerance of 0.16.
                      b.cylinder({0, 0, 0}, {0, 2, 0}, 1.0f, 32);
                  },
                  2.0f * kPi, 0.05f * kPi},
        SolidCase{"slanted cylinder",
                  [](MeshBuilder& b) {
                      b.cylinder({0, 0, 0}, {1, 1, 1}, 0.3f, 12);
                  },
                  0.0f, 0.0f},
        SolidCase{"cone",
                  [](MeshBuilder& b) {
                      // A third of base times height: pi * 1 * 3 / 3 = pi.
                      b.cone({0, 0, 0}, {0, 0, 3}, 1.0f, 0.0f, 32);
                  },
                  kPi, 0.05f * kPi},
        SolidCase{"frustum",
                  [](MeshBuilder& b) {
                      b.cone({0, 0, 0}, {3, 0, 0}, 1.0f, 0.5f);
                  },
                  0.0f, 0.0f},
        SolidCase{"sphere",
                  [](MeshBuilder& b) {
                      b.sphere({0, 1, 0}, glm::vec3(1.0f), 16, 32);
                  },
                  4.0f / 3.0f * kPi, 0.05f * kPi},
        SolidCase{"faceted jittered blob",
                  [](MeshBuilder& b) {
                      // Corners that share a position must be displaced together; if they drift
                      // apart, the closed check finds open edges.
                      b.sphere({0, 0, 0}, {2, 1, 1.5f}, 4, 7, true, 0.2f, 9);
                  },
                  0.0f, 0.0f},
        SolidCase{"torus",
                  [](MeshBuilder& b) {
                      // The exact volume is 2 * pi^2 * 2 * 0.5^2 = 9.87, while the faceted torus
                      // has about 9.59. The tolerance of 0.3 leaves little room, so using fewer
                      // segments here means widening it.
                      b.torus({0, 0, 0}, {1, 0, 0}, 2.0f, 0.5f, 48, 16);
                  },
                  2.0f * kPi* kPi * 2.0f * 0.25f, 0.3f},
        SolidCase{"washer",
                  [](MeshBuilder& b) {
                      // The area between the circles is pi * (4 - 1), times a thickness of 0.5:
                      // about 4.71.
                      b.ring({0, 0, 0}, {0, 0, 1}, 1.0f, 2.0f, 0.5f, 64);
                  },
                  kPi * 3.0f * 0.5f, 0.05f},
        SolidCase{"elliptic tube",
                  [](MeshBuilder& b) {
                      b.ellipticTube({0, 0, 0}, {0, 1, 1}, {1, 0, 0}, 0.1f, 0.3f);
                  },
                  0.0f, 0.0f},
        SolidCase{"concave extrusion",
                  [](MeshBuilder& b) {
                      // An L shape, clockwise, 3 units deep: area 3.
                      const glm::vec2 l[] = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
                      b.extrude(l, 3.0f);
                  },
                  9.0f, 1e-3f},
        SolidCase{"mirrored box",
                  [](MeshBuilder& b) {
                      // Mirroring reverses the winding of each triangle. The builder has to turn
                      // it back, or the volume would come out as -1.
                      b.transform(glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
                      b.box({0.5f, 0, 0}, {1, 1, 1});
                  },
                  1.0f, 1e-3f}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest does not accept spaces in test names.
        for (char& ch : n) {
            if (ch == ' ') ch = '_';
        }
        return n;
    });

// Colour, sub-mesh and transform stay in force until changed, so they must be set before the
// shape. Choosing sub-mesh 2 first leaves 0 and 1 in place but empty, which keeps indices in step
// with the material list. The box gives 6 faces * 2 triangles * 3 = 36 indices, and its unit width
// around x = 10 spans 9.5 to 10.5.
TEST(MeshBuilder, PlacementSubmeshAndColourApplyToWhatFollows) {
    MeshBuilder b("placed");
    b.color({1, 0, 0, 1}).submesh(2);
    b.transform(MeshBuilder::placement({10, 0, 0}));
    b.box({0, 0, 0}, {1, 1, 1});
    auto mesh = b.finish();
    ASSERT_EQ(mesh->submeshes.size(), 3u);
    EXPECT_TRUE(mesh->submeshes[0].empty());
    EXPECT_EQ(mesh->submeshes[2].size(), 36u);
    EXPECT_NEAR(mesh->boundsMin().x, 9.5f, 1e-5f);
    EXPECT_NEAR(mesh->boundsMax().x, 10.5f, 1e-5f);
    EXPECT_EQ(mesh->colors.front(), glm::vec4(1, 0, 0, 1));
}

// The corners run clockwise as the viewer sees them. With the first three, cross((0,1,0), (1,1,0))
// = (0,0,-1), which points back at a viewer on the -Z side.
TEST(MeshBuilder, QuadFacesTheSideItIsSeenFrom) {
    MeshBuilder b;
    // Seen from -Z (looking along +Z): bottom-left, top-left, top-right, bottom-right.
    b.quad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    auto mesh = b.finish();
    EXPECT_NEAR(mesh->normals[0].z, -1.0f, 1e-6f);
    EXPECT_TRUE(test::windingMatchesNormals(*mesh));
}

// The back face runs along each edge in the opposite direction, so the flat pair passes as a
// closed surface although it encloses nothing.
TEST(MeshBuilder, DoubleSidedQuadHasBothFaces) {
    MeshBuilder b;
    b.doubleSidedQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    auto mesh = b.finish();
    EXPECT_TRUE(test::meshIsClosed(*mesh));
    EXPECT_TRUE(test::windingMatchesNormals(*mesh));
}

TEST(MeshBuilder, LoftCarriesTextureCoordinatesAroundAndAlong) {
    MeshBuilder b;
    MeshBuilder::Ring rings[] = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.25f},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0.75f}};
    MeshBuilder::LoftOptions o;
    o.segments = 4;
    // Caps are off so that only the side vertices count towards the ranges measured below.
    o.capStart = o.capEnd = false;
    o.uStart = 0.5f;
    o.uEnd = 1.0f;
    b.loft(rings, o);
    auto mesh = b.finish();
    // V comes from the rings and u from the options. To reach both 0.5 and 1.0 the loft needs two
    // columns of vertices at the seam, in the same place but with different u; a single shared
    // column would lose one end of the range.
    float minU = 10, maxU = -10, minV = 10, maxV = -10;
    for (const auto& uv : mesh->uvs) {
        minU = std::min(minU, uv.x);
        maxU = std::max(maxU, uv.x);
        minV = std::min(minV, uv.y);
        maxV = std::max(maxV, uv.y);
    }
    EXPECT_FLOAT_EQ(minU, 0.5f);
    EXPECT_FLOAT_EQ(maxU, 1.0f);
    EXPECT_FLOAT_EQ(minV, 0.25f);
    EXPECT_FLOAT_EQ(maxV, 0.75f);
    // Smooth sides: the normal at angle 0 points along axisA.
    EXPECT_NEAR(mesh->normals[0].x, 1.0f, 1e-5f);
}

// A cylinder of no length, three points on one line and an outline of two points have no usable
// normal. They must be skipped, not stored with NaN normals, and finish must still return a mesh.
TEST(MeshBuilder, DegenerateInputAddsNothing) {
    MeshBuilder b;
    b.cylinder({1, 1, 1}, {1, 1, 1}, 1.0f);
    b.triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    const glm::vec2 line[] = {{0, 0}, {1, 0}};
    b.extrude(line, 1.0f);
    EXPECT_EQ(b.finish()->vertexCount(), 0u);
}

}  // namespace
}  // namespace velorun
