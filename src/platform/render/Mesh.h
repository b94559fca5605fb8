#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace velorun {

// Triangle mesh with per-vertex position, normal, uv and colour, and one index
// list per sub-mesh (a renderer's material list matches the sub-meshes).
// Vertex access is direct; call markChanged after editing so the GPU copy and
// the bounds follow. Front faces wind clockwise seen from the front (left-handed
// world); the renderer culls back faces unless the material is double-sided.
class Mesh : public std::enable_shared_from_this<Mesh> {
  public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::vector<std::uint32_t>> submeshes{{}};
    // Fewer triangles over the same vertices, one list per sub-mesh, drawn in place of the
    // sub-meshes beyond lowDetailBeyond metres from the camera; empty for none.
    std::vector<std::vector<std::uint32_t>> lowDetail;
    float lowDetailBeyond = 0.0f;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    std::size_t vertexCount() const { return released_ ? releasedVertices_ : positions.size(); }
    std::size_t triangleCount() const;
    std::vector<std::uint32_t>& indices(std::size_t submesh = 0);

    // Appends a vertex (missing attributes take defaults) and returns its index.
    std::uint32_t addVertex(const glm::vec3& p, const glm::vec3& n = {0, 1, 0},
                            const glm::vec2& uv = {0, 0}, const glm::vec4& color = glm::vec4(1));
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::size_t submesh = 0);
    // Appends another mesh, transformed, into the given sub-mesh (a mirroring
    // transform reverses the winding so the faces still point outwards).
    void append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f),
                std::size_t submesh = 0);
    // The two halves of append, for merging sub-meshes into different targets:
    // appendVertices returns the index of the first appended vertex, and
    // appendTriangles adds `base` to each index (reversing the winding of
    // mirrored copies). Neither calls markChanged.
    std::uint32_t appendVertices(const Mesh& other, const glm::mat4& transform);
    void appendTriangles(const std::vector<std::uint32_t>& triangles, std::uint32_t base,
                         bool reverseWinding, std::size_t submesh);

    // Smooth normals from the triangles; a face normal is cross(b - a, c - a).
    void recalculateNormals();
    // Bounds are found when first asked for after a change: a mesh animated every frame
    // (baked clips, waves) pays only if something reads them.
    void recalculateBounds() { boundsDirty_ = true; }
    const glm::vec3& boundsMin() const;
    const glm::vec3& boundsMax() const;
    void clear();

    std::uint64_t version() const { return version_; }
    void markChanged();

    // For a finished mesh that only the renderer reads from now on (static batching's merged
    // geometry, ground whose collider keeps its own triangles): the arrays are trimmed to
    // their size at once, and once the mesh is on the GPU the renderer lets go of them, a
    // second copy of the same data. Counts, bounds and the number of sub-meshes stay.
    // clear() makes it editable again; editing the arrays of a mesh let go of is a fault.
    void setDrawOnly(bool drawOnly);
    // A draw-only mesh that may wait long to be drawn (a block of the course not shown yet)
    // keeps its normals and colours as the GPU takes them, a third of its size: `normals` and
    // `colors` are left empty and packedNormals / packedColors hold them. Positions, uvs and
    // the sub-meshes (what a collider reads) stay. Not worth it without a renderer.
    void packAttributes();
    bool drawOnly() const { return drawOnly_; }
    // Someone else still reads the arrays once (a collider that has not built its tree
    // yet): a draw-only mesh keeps them until every such reader is done.
    void addArrayReader() { ++arrayReaders_; }
    void arrayReaderDone();
    // The renderer has it on the GPU: a draw-only mesh without readers lets go of its arrays.
    void markUploaded();
    bool arraysReleased() const { return released_; }
    void releaseArrays();
    bool attributesPacked() const { return packed_; }
    const std::vector<std::uint32_t>& packedNormals() const { return packedNormals_; }
    const std::vector<glm::u8vec4>& packedColors() const { return packedColors_; }

    // The GPU's forms: the normal as three signed 10-bit fractions (x lowest), the colour
    // as bytes.
    static std::uint32_t packNormal(const glm::vec3& n);
    static void packNormals(const std::vector<glm::vec3>& from, std::vector<std::uint32_t>& to);
    static glm::vec3 unpackNormal(std::uint32_t packed);
    static glm::u8vec4 packColor(const glm::vec4& color);

  private:
    void fillMissingAttributes();
    void unpackAttributes();
    void refreshBounds() const;
    void releaseWhenUnread();

    std::string name_;
    std::vector<std::uint32_t> packedNormals_;
    std::vector<glm::u8vec4> packedColors_;
    mutable glm::vec3 boundsMin_{0.0f};
    mutable glm::vec3 boundsMax_{0.0f};
    mutable bool boundsDirty_ = false;
    std::uint64_t version_ = 1;
    std::size_t releasedVertices_ = 0;
    std::size_t releasedTriangles_ = 0;
    int arrayReaders_ = 0;
    bool drawOnly_ = false;
    bool uploaded_ = false;
    bool released_ = false;
    bool packed_ = false;
};

}  // namespace velorun
