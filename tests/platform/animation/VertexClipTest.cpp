#include "platform/animation/VertexClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/packing.hpp>
#include <limits>
#include <vector>

namespace velorun {
namespace {

// Packed positions are the half floats glm::packHalf makes, whatever the value: those packed
// several at a time and those outside the common range (zero, tiny, past the largest half, not
// a number), in every place of a frame.
TEST(VertexClip, PackedPositionsAreTheHalvesTheUploadMade) {
    const float largest = 65504.0f;
    std::vector<float> values = {0.0f,     -0.0f,     1.0f,
                                 -1.0f,    0.5f,      1e-8f,
                                 -3e-6f,   6.1e-5f,   6.2e-5f,
                                 largest,  65519.0f,  65520.0f,
                                 1e6f,     -1e6f,     1.2345f,
                                 -2.7f,    1024.5f,   std::nanf(""),
                                 INFINITY, -INFINITY, std::numeric_limits<float>::denorm_min()};
    // Either side of where a half rounds up, in the common range.
    for (int k = -40; k <= 40; ++k) {
        const float h = glm::unpackHalf1x16(glm::packHalf1x16(std::ldexp(1.0f + k / 64.0f, k / 4)));
        const float next = std::nextafter(h, 2.0f * h + 1.0f);
        const float mid = 0.5f * (h + glm::unpackHalf1x16(glm::packHalf1x16(next) + 1));
        values.insert(values.end(), {h, std::nextafter(mid, 0.0f), mid, std::nextafter(mid, 1e9f)});
    }
    for (std::size_t shift = 0; shift < 4; ++shift) {
        SCOPED_TRACE(shift);
        std::vector<glm::vec3> positions;
        for (std::size_t i = 0; i < values.size(); ++i) {
            positions.emplace_back(values[(i + shift) % values.size()],
                                   values[(i + shift + 1) % values.size()],
                                   values[(i + shift + 2) % values.size()]);
        }
        VertexClip clip;
        clip.addPackedFrame(positions,
                            std::vector<glm::vec3>(positions.size(), glm::vec3(0, 1, 0)));
        ASSERT_EQ(clip.vertexCount(0), positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const VertexClip::HalfPosition& h = clip.packedFrames[0][i];
            for (int axis = 0; axis < 3; ++axis) {
                const std::uint16_t packed = axis == 0 ? h.x : axis == 1 ? h.y : h.z;
                ASSERT_EQ(packed, glm::packHalf1x16(positions[i][axis]))
                    << positions[i][axis] << " at " << i << ", axis " << axis;
            }
        }
    }
}

// The box around a packed clip is the one around its frames as baked.
TEST(VertexClip, BoundsAreTakenFromTheFramesAsBaked) {
    const std::vector<std::vector<glm::vec3>> frames = {{{0.1f, 1.0f, -2.0f}, {0.3f, -0.7f, 0.0f}},
                                                        {{-0.2f, 0.4f, 0.5f}, {1.3f, 0.2f, -0.1f}}};
    VertexClip baked;
    VertexClip packed;
    for (const auto& frame : frames) {
        baked.frames.push_back(frame);
        packed.addPackedFrame(frame, std::vector<glm::vec3>(frame.size(), glm::vec3(0, 1, 0)));
    }
    glm::vec3 lo, hi, packedLo, packedHi;
    ASSERT_TRUE(baked.bounds(lo, hi));
    ASSERT_TRUE(packed.bounds(packedLo, packedHi));
    EXPECT_EQ(lo, glm::vec3(-0.2f, -0.7f, -2.0f));
    EXPECT_EQ(hi, glm::vec3(1.3f, 1.0f, 0.5f));
    EXPECT_EQ(packedLo, lo);
    EXPECT_EQ(packedHi, hi);
    EXPECT_FALSE(VertexClip().bounds(lo, hi));
}

}  // namespace
}  // namespace velorun
