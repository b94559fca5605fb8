#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/Mesh.h"

namespace velorun {

struct VertexClip;

// A mesh on the GPU: one vertex buffer, one index buffer holding every
// sub-mesh in turn (then the low-detail sub-meshes, if the mesh has them), and
// the bounding sphere of what was uploaded.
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
    // The low detail over the same vertices, one range per sub-mesh, and all of it; empty
    // when the mesh has none.
    std::vector<Range> lowDetail;
    Range lowDetailAll;
    float lowDetailBeyond = 0.0f;
    // 16-bit indices where the vertices allow, half the index memory.
    GLenum indexType = GL_UNSIGNED_INT;
    std::uint32_t indexSize = sizeof(std::uint32_t);
    std::size_t bytes = 0;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    std::weak_ptr<const Mesh> owner;
    bool owned = false;
    bool changedBefore = false;  // edited after its first upload: a dynamic mesh
    // What the indices were last uploaded from: the same again sends the vertices only.
    std::uint64_t shapeHash = 0;
    std::uint32_t vertexCount = 0;
    std::uint64_t generation = 0;  // a new one with each full upload
    // The mesh vertex behind each uploaded one (a vertex shared by sub-meshes is copied),
    // kept for meshes drawn in clip poses.
    std::vector<std::uint32_t> sources;
    bool keepSources = false;

    bool hasLowDetail() const { return !lowDetail.empty(); }
};

// GPU copies of Meshes, uploaded again when a mesh's version changes (the vertices alone
// when its triangles are the same); meshes are recognised like textures (address plus owning
// shared_ptr). Triangles with an index past the last vertex are dropped at upload.
// The frames of a baked vertex clip are kept apart, one buffer of positions and normals per
// mesh and clip, each frame sent once when first drawn, so every rider playing the clip
// draws from the same copy.
class GlMeshCache {
  public:
    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    // The entry of a mesh, uploaded or not; null for a mesh with nothing to draw.
    GpuMesh* find(const Mesh& mesh);
    bool current(const GpuMesh& gpu, const Mesh& mesh) const {
        return gpu.version == mesh.version();
    }
    // Uploads what changed; false when there is nothing to draw.
    bool prepare(GpuMesh& gpu, const Mesh& mesh);
    // Both at once: null for a mesh with nothing to draw.
    const GpuMesh* get(const Mesh& mesh);

    // The vertex array drawing `gpu` (prepared) in frame `frame` of `clip`; 0 when the clip
    // does not fit the mesh. Bounds over every frame, for culling before the frame is sent.
    GLuint posed(GpuMesh& gpu, const Mesh& mesh, const std::shared_ptr<const VertexClip>& clip,
                 int frame);
    bool poseBounds(const Mesh& mesh, const std::shared_ptr<const VertexClip>& clip,
                    glm::vec3& center, float& radius);
    // Asked before the first upload of a mesh drawn in clip poses, so it is sent once.
    static void keepSources(GpuMesh& gpu, const Mesh& mesh);

    void sweep();
    std::size_t size() const { return entries_.size(); }
    // Bytes of vertex and index data held on the GPU.
    std::size_t uploadedBytes() const;
    // Bytes sent since the last call.
    std::size_t takeSentBytes();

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
    // A clip frame's vertex: the position as half floats (a rider is a metre or two across:
    // steps under a millimetre), the normal packed as above.
    struct PoseVertex {
        glm::u16vec4 position;
        std::uint32_t normal;
    };
    static_assert(sizeof(PoseVertex) == 12);
    struct Pose {
        std::weak_ptr<const VertexClip> owner;
        std::size_t meshVertices = 0;
        std::uint64_t generation = 0;  // of the mesh's upload the buffer follows
        GLuint buffer = 0;
        std::size_t bytes = 0;
        std::vector<GLuint> frames;  // a vertex array per frame, 0 until first drawn
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        bool fits = false;
    };
    using PoseKey = std::pair<const Mesh*, const VertexClip*>;

    GpuMesh& entryFor(const Mesh& mesh);
    void upload(GpuMesh& gpu, const Mesh& mesh);
    void createArrays(GpuMesh& gpu);
    void fillVertices(const Mesh& mesh);
    // A vertex shared by sub-meshes is copied, so each copy carries one sub-mesh.
    void fillIndices(GpuMesh& gpu, const Mesh& mesh);
    void fillRanges(const std::vector<std::vector<std::uint32_t>>& submeshes,
                    std::uint32_t vertexCount, std::vector<GpuMesh::Range>& ranges);
    std::uint32_t vertexFor(std::uint32_t v, std::uint16_t submesh);
    std::uint64_t shapeHash() const;
    // Uploads the staged indices into the bound index buffer, 16-bit when they fit.
    void uploadIndices(GpuMesh& gpu, GLenum usage);
    void trimStaging();
    Pose& poseFor(const Mesh& mesh, const std::shared_ptr<const VertexClip>& clip);
    void sendFrame(const GpuMesh& gpu, const Mesh& mesh, const VertexClip& clip, Pose& pose,
                   int frame);
    void sendPacked(const GpuMesh& gpu, const Mesh& mesh, const VertexClip& clip, std::size_t f);
    static void release(GpuMesh& gpu);
    static void release(Pose& pose);

    std::unordered_map<const Mesh*, GpuMesh> entries_;
    std::map<PoseKey, Pose> poses_;
    std::vector<Vertex> vertices_;  // upload staging, reused
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> sources_;
    // Per original vertex: the copy made for the sub-mesh being filled, and which sub-mesh.
    std::vector<std::uint32_t> copyOf_;
    std::vector<std::uint16_t> copyFor_;
    std::vector<std::uint16_t> shortIndices_;
    std::vector<PoseVertex> poseVertices_;
    std::size_t sentBytes_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace velorun
