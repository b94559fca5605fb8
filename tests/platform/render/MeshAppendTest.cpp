/*
 * Checks that appending one mesh's vertices to another under a transform agrees with plain matrix
 * arithmetic done in the test. One source has all its attributes and the other just positions. For
 * each transform both go into a fresh target that already holds one vertex, so offsets and
 * defaults are tested together.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"

namespace velorun {
namespace {

Mesh fullPart() {
    Mesh m;
    m.addVertex({1, 0, 0}, {0, 0, 1}, {0.25f, 0.5f}, {0.1f, 0.2f, 0.3f, 0.4f});
    m.addVertex({0, 2, 0}, {1, 0, 0}, {0.75f, 1.0f}, {0.5f, 0.6f, 0.7f, 0.8f});
    // A normal of length zero has no direction to keep, so this vertex tests the fallback to (0,
    // 1, 0).
    m.addVertex({0, 0, 3}, {0, 0, 0}, {1.0f, 0.0f}, {1, 1, 1, 1});
    m.addTriangle(0, 1, 2);
    return m;
}

// A part with positions only (as a hand-made collider or a packed mesh leaves the others).
Mesh barePart() {
    Mesh m;
    m.positions = {{2, 0, 0}, {0, 0, 2}};
    return m;
}

// Every appended vertex is the part's vertex moved, its normal turned and made unit again,
// and what the part lacks takes the defaults; whatever the target already held stays.
TEST(MeshAppend, MovesEveryVertexAndFillsWhatThePartLacks) {
    const glm::mat4 moves[] = {
        glm::mat4(1.0f),
        glm::translate(glm::mat4(1.0f), {5, -1, 2}) *
            glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0, 1, 0)) *
            glm::scale(glm::mat4(1.0f), {2, 0.5f, 3}),
        glm::scale(glm::mat4(1.0f), {-1, 1, 1}),  // mirrored
    };
    for (const glm::mat4& move : moves) {
        Mesh target;
        target.addVertex({9, 9, 9}, {0, 1, 0}, {0.5f, 0.5f}, {0, 0, 0, 1});
        const Mesh full = fullPart();
        const Mesh bare = barePart();
        // The return value is the index of the first appended vertex, which a caller needs to
        // shift triangle indices: 1 after the vertex already held, then 1 + 3 = 4, with 6 vertices
        // in the end.
        EXPECT_EQ(target.appendVertices(full, move), 1u);
        EXPECT_EQ(target.appendVertices(bare, move), 4u);
        ASSERT_EQ(target.positions.size(), 6u);
        ASSERT_EQ(target.normals.size(), 6u);
        ASSERT_EQ(target.uvs.size(), 6u);
        ASSERT_EQ(target.colors.size(), 6u);
        EXPECT_EQ(target.positions[0], glm::vec3(9, 9, 9));
        EXPECT_EQ(target.colors[0], glm::vec4(0, 0, 0, 1));

        // Normals need the inverse transpose: under an uneven scale such as (2, 0.5, 3) the plain
        // matrix would tilt them off their surface.
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(move)));
        const auto unit = [](glm::vec3 n) {
            return glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
        };
        for (std::size_t i = 0; i < 3; ++i) {
            const glm::vec3 p = glm::vec3(move * glm::vec4(full.positions[i], 1.0f));
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(target.positions[1 + i][c], p[c], 1e-5f);
            const glm::vec3 n = unit(turn * full.normals[i]);
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(target.normals[1 + i][c], n[c], 1e-5f);
            EXPECT_EQ(target.uvs[1 + i], full.uvs[i]);
            EXPECT_EQ(target.colors[1 + i], full.colors[i]);
        }
        // A missing normal counts as up in the part's own space and is turned with it. Missing uvs
        // become zero and missing colours white, whatever the transform.
        const glm::vec3 up = unit(turn * glm::vec3(0, 1, 0));
        for (std::size_t i = 0; i < 2; ++i) {
            const glm::vec3 p = glm::vec3(move * glm::vec4(bare.positions[i], 1.0f));
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(target.positions[4 + i][c], p[c], 1e-5f);
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(target.normals[4 + i][c], up[c], 1e-5f);
            EXPECT_EQ(target.uvs[4 + i], glm::vec2(0));
            EXPECT_EQ(target.colors[4 + i], glm::vec4(1));
        }
    }
}

}  // namespace
}  // namespace velorun
