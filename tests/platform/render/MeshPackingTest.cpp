#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"

namespace velorun {
namespace {

// The packed normal is what the GPU reads as three signed 10-bit fractions: each component
// rounds to the nearest 511th as lround does (halves away from zero), out-of-range values
// are held to [-1, 1] and broken ones read 0; unpacking gives the rounded value back.
TEST(MeshPacking, NormalsRoundToTheNearestStepAndComeBack) {
    std::vector<float> values = {0.0f,  1.0f,          -1.0f,    2.5f,
                                 -7.0f, std::nanf(""), INFINITY, -INFINITY};
    // Either side of every half step, where a rounding slip shows.
    for (int k = -511; k < 511; ++k) {
        const float half = (static_cast<float>(k) + 0.5f) / 511.0f;
        values.insert(values.end(),
                      {std::nextafter(half, -2.0f), half, std::nextafter(half, 2.0f)});
    }
    for (const float v : values) {
        SCOPED_TRACE(v);
        const float held = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        const auto expected = static_cast<std::int32_t>(std::lround(held * 511.0f));
        for (int axis = 0; axis < 3; ++axis) {
            glm::vec3 n(0.0f);
            n[axis] = v;
            const std::uint32_t packed = Mesh::packNormal(n);
            const auto field = static_cast<std::uint32_t>(expected) & 0x3ffu;
            ASSERT_EQ(packed, field << (10 * axis)) << axis;
            EXPECT_FLOAT_EQ(Mesh::unpackNormal(packed)[axis],
                            static_cast<float>(expected) / 511.0f);
            EXPECT_EQ(Mesh::packNormal(Mesh::unpackNormal(packed)), packed);
        }
    }
}

// Whole lists pack as each normal does alone, in every place of a list (lists pack several
// normals at a time, and the last few one by one).
TEST(MeshPacking, AListPacksAsEachNormalAlone) {
    std::vector<float> values = {0.0f, -0.0f,         1.0f,     -1.0f,
                                 2.5f, std::nanf(""), INFINITY, -INFINITY};
    for (int k = -511; k < 511; ++k) {
        const float half = (static_cast<float>(k) + 0.5f) / 511.0f;
        values.insert(values.end(),
                      {std::nextafter(half, -2.0f), half, std::nextafter(half, 2.0f)});
    }
    for (std::size_t shift = 0; shift < 7; ++shift) {
        SCOPED_TRACE(shift);
        std::vector<glm::vec3> normals;
        for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
            const std::size_t at = i + shift;
            normals.emplace_back(values[at % values.size()], values[(at + 1) % values.size()],
                                 values[(at + 2) % values.size()]);
        }
        normals.resize(normals.size() - shift % 4);  // a tail of every length
        std::vector<std::uint32_t> packed = {7u};
        Mesh::packNormals(normals, packed);
        ASSERT_EQ(packed.size(), normals.size());
        for (std::size_t i = 0; i < normals.size(); ++i) {
            ASSERT_EQ(packed[i], Mesh::packNormal(normals[i])) << i;
        }
    }
}

// Packing keeps what a collider reads (positions, uvs, triangles) as it was and only the
// normals and colours change form; making the mesh editable again unpacks them.
TEST(MeshPacking, ADrawOnlyMeshKeepsWhatColliderReadsAndUnpacksWhenEditable) {
    auto mesh = std::make_shared<Mesh>(*MeshPrimitives::box({1, 2, 3}));
    mesh->colors[3] = {0.25f, 0.5f, 1.0f, 0.75f};
    mesh->uvs.pop_back();  // a missing attribute takes the default
    mesh->colors.pop_back();
    const Mesh original = *mesh;

    mesh->packAttributes();
    EXPECT_FALSE(mesh->attributesPacked()) << "only a draw-only mesh packs";
    mesh->setDrawOnly(true);
    mesh->packAttributes();
    ASSERT_TRUE(mesh->attributesPacked());
    EXPECT_TRUE(mesh->normals.empty());
    EXPECT_TRUE(mesh->colors.empty());
    EXPECT_EQ(mesh->positions, original.positions);
    EXPECT_EQ(mesh->uvs, original.uvs);
    EXPECT_EQ(mesh->submeshes, original.submeshes);
    const std::size_t n = original.positions.size();
    ASSERT_EQ(mesh->packedNormals().size(), n);
    ASSERT_EQ(mesh->packedColors().size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mesh->packedNormals()[i], Mesh::packNormal(original.normals[i]));
        const glm::u8vec4 color =
            i < original.colors.size() ? Mesh::packColor(original.colors[i]) : glm::u8vec4(255);
        EXPECT_EQ(mesh->packedColors()[i], color);
    }
    EXPECT_EQ(mesh->packedColors()[3], glm::u8vec4(64, 128, 255, 191));

    mesh->setDrawOnly(false);
    EXPECT_FALSE(mesh->attributesPacked());
    ASSERT_EQ(mesh->normals.size(), n);
    ASSERT_EQ(mesh->colors.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(glm::length(mesh->normals[i] - original.normals[i]), 0.0f, 2.0f / 511.0f);
    }
    EXPECT_EQ(mesh->colors[3], glm::vec4(64, 128, 255, 191) / 255.0f);
}

// Released once drawn: the packed copy goes too.
TEST(MeshPacking, LettingGoOfTheArraysLetsGoOfThePackedOnes) {
    auto mesh = std::make_shared<Mesh>(*MeshPrimitives::quad({1, 1}));
    mesh->setDrawOnly(true);
    mesh->packAttributes();
    mesh->markUploaded();
    EXPECT_TRUE(mesh->arraysReleased());
    EXPECT_FALSE(mesh->attributesPacked());
    EXPECT_TRUE(mesh->packedNormals().empty());
    EXPECT_TRUE(mesh->packedColors().empty());
    EXPECT_EQ(mesh->vertexCount(), 4u);
}

}  // namespace
}  // namespace velorun
