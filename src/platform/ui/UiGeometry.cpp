/*
 * Turns shapes in a widget's local units into screen-pixel geometry for the draw list. A quad
 * under a plain positive scale goes straight in as a rectangle, while a rotated or mirrored one
 * becomes two triangles and takes the general path. That path moves the vertices to the screen
 * first and then fixes the winding, since only the screen positions show whether the map mirrored
 * a triangle.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <utility>

namespace velorun {

namespace {
constexpr float kByte = 255.0f;

float cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 u = b - a;
    const glm::vec2 v = c - a;
    return u.x * v.y - u.y * v.x;
}
}  // namespace

glm::u8vec4 UiGeometry::toBytes(const glm::vec4& color) {
    // Adding 0.5 before the cast truncates rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0
    // gives 255.5, which still truncates to 255.
    const glm::vec4 c = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f)) * kByte + 0.5f;
    return glm::u8vec4(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                       static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a));
}

void UiGeometry::quad(UiDrawList& list, const Texture* texture, const UiLayout& layout,
                      glm::vec2 localMin, glm::vec2 localMax, glm::vec2 uvMin, glm::vec2 uvMax,
                      glm::u8vec4 color) {
    if (layout.axisAligned()) {
        list.addQuad(texture, layout.toScreen(localMin), layout.toScreen(localMax), uvMin, uvMax,
                     color);
        return;
    }
    UiDrawList::Vertex v[4] = {
        {localMin, uvMin, color},
        {{localMax.x, localMin.y}, {uvMax.x, uvMin.y}, color},
        {localMax, uvMax, color},
        {{localMin.x, localMax.y}, {uvMin.x, uvMax.y}, color},
    };
    std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    triangles(list, texture, layout, v, 4, idx, 6);
}

void UiGeometry::triangles(UiDrawList& list, const Texture* texture, const UiLayout& layout,
                           UiDrawList::Vertex* vertices, std::size_t vertexCount,
                           std::uint32_t* indices, std::size_t indexCount) {
    for (std::size_t i = 0; i < vertexCount; ++i) {
        vertices[i].position = layout.toScreen(vertices[i].position);
    }
    // A trailing group of fewer than three indices is left as it is.
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        // Negative means clockwise with y pointing up; swapping two indices reverses the triangle
        // without touching vertices it shares.
        if (cross(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                  vertices[indices[i + 2]].position) < 0.0f) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
    list.addTriangles(texture, vertices, vertexCount, indices, indexCount);
}

}  // namespace velorun
