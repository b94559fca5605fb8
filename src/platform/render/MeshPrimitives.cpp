/*
 * Generates boxes, planes and quads as new meshes. Boxes and quads are put together from addFace,
 * which gives each face four vertices of its own, while a plane is a grid whose cells share
 * vertices. Each shape ends with markChanged, because adding vertices does not refresh the bounds;
 * direct callers of addFace must do the same.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>

namespace velorun {

namespace {
constexpr int kMaxSubdivisions = 256;
}

void MeshPrimitives::addFace(Mesh& mesh, const glm::vec3& center, const glm::vec3& normal,
                             const glm::vec3& up, const glm::vec3& halfSize,
                             const glm::vec4& color) {
    // Seen from the front (looking along -normal) in a left-handed world.
    const glm::vec3 right = glm::cross(up, -normal);
    // With axes as directions, each product picks out one half extent: for normal +X, up +Y and
    // halfSize (1, 2, 3), n is (1, 0, 0), u is (0, 0, 3) and v is (0, 2, 0).
    const glm::vec3 n = normal * halfSize;
    const glm::vec3 u = right * halfSize;
    const glm::vec3 v = up * halfSize;
    std::uint32_t bl = mesh.addVertex(center + n - u - v, normal, {0, 0}, color);
    std::uint32_t tl = mesh.addVertex(center + n - u + v, normal, {0, 1}, color);
    std::uint32_t tr = mesh.addVertex(center + n + u + v, normal, {1, 1}, color);
    std::uint32_t br = mesh.addVertex(center + n + u - v, normal, {1, 0}, color);
    mesh.addTriangle(bl, tl, tr);
    mesh.addTriangle(bl, tr, br);
}

std::shared_ptr<Mesh> MeshPrimitives::box(const glm::vec3& size, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Box");
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 y(0, 1, 0);
    const glm::vec3 z(0, 0, 1);
    struct Face {
        glm::vec3 normal, up;
    };
    // Top and bottom take their up direction from z, since y is parallel to their normals and the
    // cross product would be zero.
    const Face faces[] = {{{1, 0, 0}, y},  {{-1, 0, 0}, y}, {{0, 0, 1}, y},
                          {{0, 0, -1}, y}, {{0, 1, 0}, z},  {{0, -1, 0}, -z}};
    for (const Face& f : faces) addFace(*mesh, glm::vec3(0.0f), f.normal, f.up, half, color);
    mesh->markChanged();
    return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::plane(const glm::vec2& size, int subdivisions,
                                            const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Plane");
    // At least one subdivision avoids dividing by zero below; the upper limit holds the grid to
    // 257 x 257 vertices.
    const int n = std::clamp(subdivisions, 1, kMaxSubdivisions);
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            glm::vec2 t(float(i) / float(n), float(j) / float(n));
            glm::vec3 p((t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y);
            mesh->addVertex(p, {0, 1, 0}, t, color);
        }
    }
    for (std::uint32_t j = 0; j < std::uint32_t(n); ++j) {
        for (std::uint32_t i = 0; i < std::uint32_t(n); ++i) {
            std::uint32_t bl = j * row + i;
            // The vertex one row further along z. With n = 2 a row has 3 vertices, so cell i = 0,
            // j = 1 gives the triangles 3, 6, 7 and 3, 7, 4.
            std::uint32_t tl = bl + row;
            mesh->addTriangle(bl, tl, tl + 1);
            mesh->addTriangle(bl, tl + 1, bl + 1);
        }
    }
    mesh->markChanged();
    return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::quad(const glm::vec2& size, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Quad");
    // A half depth of zero keeps the face in the plane z = 0 instead of pushing it out along its
    // normal.
    addFace(*mesh, glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, glm::vec3(size * 0.5f, 0.0f), color);
    mesh->markChanged();
    return mesh;
}

}  // namespace velorun
