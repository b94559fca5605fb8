#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"

namespace velorun {

// A mesh on the GPU: one vertex buffer, one index buffer holding every
// sub-mesh in turn, and the bounding sphere of what was uploaded.
struct GpuMesh {
    struct Range {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::uint64_t version = 0;
    std::vector<Range> submeshes;
    std::uint32_t indexCount = 0;
    // 16-bit indices where the vertices allow, half the index memory.
    GLenum indexType = GL_UNSIGNED_INT;
    std::uint32_t indexSize = sizeof(std::uint32_t);
    std::size_t bytes = 0;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    std::weak_ptr<const Mesh> owner;
    bool owned = false;
    bool changedBefore = false;  // edited after its first upload: a dynamic mesh
};

// GPU copies of Meshes, uploaded again when a mesh's version changes; meshes are
// recognised like textures (address plus owning shared_ptr). Triangles with an
// index past the last vertex are dropped at upload.
class GlMeshCache {
  public:
    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    // Null for a mesh with nothing to draw.
    const GpuMesh* get(const Mesh& mesh);
    void sweep();
    std::size_t size() const { return entries_.size(); }
    // Bytes of vertex and index data held on the GPU.
    std::size_t uploadedBytes() const;

  private:
    // 32 bytes: the normal as three signed 10-bit fractions (a step of 1/511 moves the
    // light on a face by well under one step of an 8-bit channel), the colour as bytes, and
    // the sub-mesh the vertex belongs to (the shader picks its material by it).
    struct Vertex {
        glm::vec3 position;
        std::uint32_t normal;
        glm::vec2 uv;
        glm::u8vec4 color;
        std::uint16_t submesh;
        std::uint16_t unused;
    };
    static std::uint32_t packNormal(const glm::vec3& n);

    GpuMesh& entryFor(const Mesh& mesh);
    void upload(GpuMesh& gpu, const Mesh& mesh);
    void fillVertices(const Mesh& mesh);
    // A vertex shared by sub-meshes is copied, so each copy carries one sub-mesh.
    void fillIndices(GpuMesh& gpu, const Mesh& mesh);
    std::uint32_t vertexFor(std::uint32_t v, std::uint16_t submesh);
    // Uploads the staged indices into the bound index buffer, 16-bit when they fit.
    void uploadIndices(GpuMesh& gpu, GLenum usage);
    static void release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> entries_;
    std::vector<Vertex> vertices_;  // upload staging, reused
    std::vector<std::uint32_t> indices_;
    // Per original vertex: the copy made for the sub-mesh being filled, and which sub-mesh.
    std::vector<std::uint32_t> copyOf_;
    std::vector<std::uint16_t> copyFor_;
    std::vector<std::uint16_t> shortIndices_;
};

}  // namespace velorun
