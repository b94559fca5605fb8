#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace velorun {

// A baked vertex animation: the mesh's vertex positions (and optionally normals) at each
// frame, played at a fixed frame rate.
struct VertexClip {
    // A position as the GPU takes it: three half floats, rounded as glm::packHalf rounds.
    struct HalfPosition {
        std::uint16_t x, y, z;
    };

    std::string name;
    float framesPerSecond = 30.0f;
    bool loop = true;
    std::vector<std::vector<glm::vec3>> frames;
    std::vector<std::vector<glm::vec3>> normals;  // empty, or one list per frame
    // Or, for a clip a renderer draws (addPackedFrame), each frame as the GPU takes it, half
    // the size: half-float positions and the normals as Mesh::packNormal packs them, the
    // values the upload made from the frame before. `frames` and `normals` stay empty then.
    std::vector<std::vector<HalfPosition>> packedFrames;
    std::vector<std::vector<std::uint32_t>> packedNormals;

    bool packed() const { return !packedFrames.empty(); }
    int frameCount() const {
        return static_cast<int>(packed() ? packedFrames.size() : frames.size());
    }
    float length() const {
        return framesPerSecond > 0.0f ? static_cast<float>(frameCount()) / framesPerSecond : 0.0f;
    }
    std::size_t vertexCount(std::size_t frame) const;
    // Vertex `vertex` of frame `frame` (both in range), from the half floats if packed.
    glm::vec3 position(std::size_t frame, std::size_t vertex) const;
    // The box around every frame's positions as baked; false for a clip without vertices.
    bool bounds(glm::vec3& lo, glm::vec3& hi) const;

    // Appends a frame kept packed (on a clip with no frames of the other form).
    void addPackedFrame(const std::vector<glm::vec3>& positions,
                        const std::vector<glm::vec3>& frameNormals);
    // Whether frame `frame` has a normal for each of `vertices` vertices, in either form.
    bool hasNormals(std::size_t frame, std::size_t vertices) const;
    // Frame `frame`'s normals into `out` (sized as the frame); the frame must have them.
    void copyNormals(std::size_t frame, std::vector<glm::vec3>& out) const;

  private:
    void grow(const std::vector<glm::vec3>& positions);

    // Bounds of the packed frames, taken from the positions as baked.
    glm::vec3 packedMin_{0.0f};
    glm::vec3 packedMax_{0.0f};
    bool packedBounds_ = false;
};

}  // namespace velorun
