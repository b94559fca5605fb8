#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace velorun {

// A baked vertex animation: the mesh's vertex positions (and optionally normals) at each
// frame, played at a fixed frame rate.
struct VertexClip {
    std::string name;
    float framesPerSecond = 30.0f;
    bool loop = true;
    std::vector<std::vector<glm::vec3>> frames;
    std::vector<std::vector<glm::vec3>> normals;  // empty, or one list per frame
    // Or the normals in the GPU's form (Mesh::packNormal), one list per frame: for a clip
    // a renderer draws, a third of their size, the same values the upload made from them.
    std::vector<std::vector<std::uint32_t>> packedNormals;

    int frameCount() const { return static_cast<int>(frames.size()); }
    float length() const {
        return framesPerSecond > 0.0f ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
    }

    // The next frame's normals, kept packed.
    void addPackedNormals(const std::vector<glm::vec3>& frameNormals);
    // Whether frame `frame` has a normal for each of `vertices` vertices, in either form.
    bool hasNormals(std::size_t frame, std::size_t vertices) const;
    bool normalsPacked() const { return !packedNormals.empty(); }
    // Frame `frame`'s normals into `out` (sized as the frame); the frame must have them.
    void copyNormals(std::size_t frame, std::vector<glm::vec3>& out) const;
};

}  // namespace velorun
