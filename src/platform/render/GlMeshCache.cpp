#include "platform/render/GlMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/PixelReadback.h"

namespace velorun {

namespace {

enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kSubmesh = 4 };
constexpr std::uint16_t kNoSubmesh = 0xffff;
constexpr std::size_t kLastSubmesh = kNoSubmesh - 1;
// Staging kept between uploads, in vertices (and indices per vertex, as meshes go).
constexpr std::size_t kStagingKept = 1U << 15;
constexpr std::size_t kIndicesPerVertex = 3;
constexpr std::size_t kShortIndexVertices = std::size_t(1) << 16;
constexpr float kSnorm10Max = 511.0f;
constexpr std::uint32_t kField10 = 0x3ff;
constexpr std::uint32_t kField10Bits = 10;

void* offsetPointer(std::size_t offset) {
    return reinterpret_cast<void*>(offset);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, gpu] : entries_) release(gpu);
}

void GlMeshCache::release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu.vao = gpu.vertexBuffer = gpu.indexBuffer = 0;
}

GpuMesh& GlMeshCache::entryFor(const Mesh& mesh) {
    auto [it, inserted] = entries_.try_emplace(&mesh);
    GpuMesh& gpu = it->second;
    const bool reused = !inserted && gpu.owned && gpu.owner.expired();
    if (inserted || reused) {
        if (reused) release(gpu);
        gpu = GpuMesh{};
        gpu.owner = mesh.weak_from_this();
        gpu.owned = !gpu.owner.expired();
    }
    return gpu;
}

std::uint32_t GlMeshCache::packNormal(const glm::vec3& n) {
    auto field = [](float v) {
        const float c = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        const auto i = static_cast<std::int32_t>(std::lround(c * kSnorm10Max));
        return static_cast<std::uint32_t>(i) & kField10;
    };
    return field(n.x) | (field(n.y) << kField10Bits) | (field(n.z) << (2 * kField10Bits));
}

void GlMeshCache::fillVertices(const Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    vertices_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vertices_[i];
        v.position = mesh.positions[i];
        v.normal = packNormal(i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0));
        v.uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        v.color =
            i < mesh.colors.size() ? PixelReadback::toBytes(mesh.colors[i]) : glm::u8vec4(255);
        v.submesh = kNoSubmesh;
        v.unused = 0;
    }
    copyOf_.assign(n, 0);
    copyFor_.assign(n, kNoSubmesh);
}

std::uint32_t GlMeshCache::vertexFor(std::uint32_t v, std::uint16_t submesh) {
    std::uint16_t& owner = vertices_[v].submesh;
    if (owner == kNoSubmesh) owner = submesh;
    if (owner == submesh) return v;
    if (copyFor_[v] == submesh) return copyOf_[v];
    Vertex copy = vertices_[v];
    copy.submesh = submesh;
    copyOf_[v] = static_cast<std::uint32_t>(vertices_.size());
    copyFor_[v] = submesh;
    vertices_.push_back(copy);
    return copyOf_[v];
}

void GlMeshCache::fillIndices(GpuMesh& gpu, const Mesh& mesh) {
    const auto vertexCount = static_cast<std::uint32_t>(mesh.positions.size());
    indices_.clear();
    gpu.submeshes.clear();
    for (std::size_t k = 0; k < mesh.submeshes.size(); ++k) {
        const auto& s = mesh.submeshes[k];
        const auto submesh = static_cast<std::uint16_t>(std::min(k, kLastSubmesh));
        GpuMesh::Range range{static_cast<std::uint32_t>(indices_.size()), 0};
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            if (s[i] >= vertexCount || s[i + 1] >= vertexCount || s[i + 2] >= vertexCount) continue;
            indices_.insert(indices_.end(), {vertexFor(s[i], submesh), vertexFor(s[i + 1], submesh),
                                             vertexFor(s[i + 2], submesh)});
        }
        range.indexCount = static_cast<std::uint32_t>(indices_.size()) - range.firstIndex;
        gpu.submeshes.push_back(range);
    }
    gpu.indexCount = static_cast<std::uint32_t>(indices_.size());
}

void GlMeshCache::uploadIndices(GpuMesh& gpu, GLenum usage) {
    // Indices past the last vertex were dropped, so the vertex count bounds them all.
    if (vertices_.size() <= kShortIndexVertices) {
        shortIndices_.assign(indices_.begin(), indices_.end());
        gpu.indexType = GL_UNSIGNED_SHORT;
        gpu.indexSize = sizeof(std::uint16_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shortIndices_.size() * sizeof(std::uint16_t)),
                     shortIndices_.data(), usage);
        return;
    }
    gpu.indexType = GL_UNSIGNED_INT;
    gpu.indexSize = sizeof(std::uint32_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 usage);
}

void GlMeshCache::upload(GpuMesh& gpu, const Mesh& mesh) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(offsetof(Vertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                              offsetPointer(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              offsetPointer(offsetof(Vertex, color)));
        glEnableVertexAttribArray(kSubmesh);
        glVertexAttribIPointer(kSubmesh, 1, GL_UNSIGNED_SHORT, stride,
                               offsetPointer(offsetof(Vertex, submesh)));
    } else {
        gpu.changedBefore = true;
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    fillVertices(mesh);
    fillIndices(gpu, mesh);
    const GLenum usage = gpu.changedBefore ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), usage);
    uploadIndices(gpu, usage);
    glBindVertexArray(0);
    gpu.bytes = vertices_.size() * sizeof(Vertex) + indices_.size() * gpu.indexSize;
    // A big mesh (a terrain chunk, a batch) leaves no big staging behind; the meshes
    // uploaded every frame (animated riders) are far smaller, so they still reuse it.
    if (vertices_.capacity() > kStagingKept) {
        std::vector<Vertex>().swap(vertices_);
        std::vector<std::uint32_t>().swap(copyOf_);
        std::vector<std::uint16_t>().swap(copyFor_);
    }
    if (indices_.capacity() > kStagingKept * kIndicesPerVertex) {
        std::vector<std::uint32_t>().swap(indices_);
    }
    if (shortIndices_.capacity() > kStagingKept * kIndicesPerVertex) {
        std::vector<std::uint16_t>().swap(shortIndices_);
    }

    glm::vec3 lo(0.0f);
    glm::vec3 hi(0.0f);
    if (!mesh.positions.empty()) lo = hi = mesh.positions.front();
    for (const glm::vec3& p : mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    gpu.center = (lo + hi) * 0.5f;
    gpu.radius = glm::length(hi - lo) * 0.5f;
    gpu.version = mesh.version();
}

const GpuMesh* GlMeshCache::get(const Mesh& mesh) {
    if (mesh.vertexCount() == 0) return nullptr;
    GpuMesh& gpu = entryFor(mesh);
    if (gpu.version != mesh.version()) {
        // Arrays let go of before this cache saw them: there is nothing to upload.
        if (mesh.arraysReleased()) return nullptr;
        upload(gpu, mesh);
    }
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

std::size_t GlMeshCache::uploadedBytes() const {
    std::size_t total = 0;
    for (const auto& [mesh, gpu] : entries_) total += gpu.bytes;
    return total;
}

void GlMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owned && it->second.owner.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace velorun
