/*
 * Collects quads and triangle lists into shared vertex and index arrays. Each add call takes the
 * current vertex count as its base, appends vertices and rebased indices, then lets extendBatch()
 * assign those indices to a batch.
 */
#include "platform/ui/UiDrawList.h"

namespace velorun {

// Call after the indices are appended, since a new batch starts at the size minus the count. With
// 12 indices stored, a quad in another texture makes 18, so its batch starts at 18 - 6 = 12.
void UiDrawList::extendBatch(const Texture* texture, std::size_t indexCount) {
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size() - indexCount), 0});
    }
    batches_.back().indexCount += static_cast<std::uint32_t>(indexCount);
}

void UiDrawList::addQuad(const Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                         glm::vec2 uvMax, glm::u8vec4 color) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
    vertices_.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    vertices_.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
    vertices_.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    extendBatch(texture, 6);
}

void UiDrawList::addTriangles(const Texture* texture, const Vertex* vertices,
                              std::size_t vertexCount, const std::uint32_t* indices,
                              std::size_t indexCount) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    extendBatch(texture, indexCount);
}

}  // namespace velorun
