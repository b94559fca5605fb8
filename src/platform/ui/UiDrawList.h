#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace velorun {

// The user interface of a frame as coloured, textured 2D triangles in screen
// pixels (origin bottom-left), in drawing order. Consecutive triangles with the
// same texture form one batch (one draw call).
class UiDrawList {
  public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::u8vec4 color;
    };
    struct Batch {
        const Texture* texture;  // null: plain colour
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };

    void clear() {
        vertices_.clear();
        indices_.clear();
        batches_.clear();
    }
    // A quad from corner min to max with uvs uvMin..uvMax.
    void addQuad(const Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                 glm::vec2 uvMax, glm::u8vec4 color);
    // Any triangle list (for radial fills and such).
    void addTriangles(const Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                      const std::uint32_t* indices, std::size_t indexCount);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

  private:
    void extendBatch(const Texture* texture, std::size_t indexCount);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
};

}  // namespace velorun
