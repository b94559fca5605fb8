#include "platform/animation/VertexClip.h"

#include <algorithm>

#include "platform/render/Mesh.h"

namespace velorun {

void VertexClip::addPackedNormals(const std::vector<glm::vec3>& frameNormals) {
    Mesh::packNormals(frameNormals, packedNormals.emplace_back());
}

bool VertexClip::hasNormals(std::size_t frame, std::size_t vertices) const {
    if (normalsPacked()) {
        return packedNormals.size() == frames.size() && frame < packedNormals.size() &&
               packedNormals[frame].size() == vertices;
    }
    return normals.size() == frames.size() && frame < normals.size() &&
           normals[frame].size() == vertices;
}

void VertexClip::copyNormals(std::size_t frame, std::vector<glm::vec3>& out) const {
    if (!normalsPacked()) {
        std::copy(normals[frame].begin(), normals[frame].end(), out.begin());
        return;
    }
    const auto& packed = packedNormals[frame];
    for (std::size_t i = 0; i < packed.size(); ++i) out[i] = Mesh::unpackNormal(packed[i]);
}

}  // namespace velorun
