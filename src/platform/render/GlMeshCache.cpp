#include "platform/render/GlMeshCache.h"

#include <cstddef>

#include "platform/render/PixelReadback.h"

namespace velorun {

namespace {

enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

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

void GlMeshCache::fillVertices(const Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    vertices_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vertices_[i];
        v.position = mesh.positions[i];
        v.normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        v.uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        v.color =
            i < mesh.colors.size() ? PixelReadback::toBytes(mesh.colors[i]) : glm::u8vec4(255);
    }
}

void GlMeshCache::fillIndices(GpuMesh& gpu, const Mesh& mesh) {
    const auto vertexCount = static_cast<std::uint32_t>(mesh.positions.size());
    indices_.clear();
    gpu.submeshes.clear();
    for (const auto& s : mesh.submeshes) {
        GpuMesh::Range range{static_cast<std::uint32_t>(indices_.size()), 0};
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            if (s[i] >= vertexCount || s[i + 1] >= vertexCount || s[i + 2] >= vertexCount) continue;
            indices_.insert(indices_.end(), {s[i], s[i + 1], s[i + 2]});
        }
        range.indexCount = static_cast<std::uint32_t>(indices_.size()) - range.firstIndex;
        gpu.submeshes.push_back(range);
    }
    gpu.indexCount = static_cast<std::uint32_t>(indices_.size());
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
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              offsetPointer(offsetof(Vertex, color)));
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
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 usage);
    glBindVertexArray(0);
    gpu.bytes = vertices_.size() * sizeof(Vertex) + indices_.size() * sizeof(std::uint32_t);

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
    if (mesh.positions.empty()) return nullptr;
    GpuMesh& gpu = entryFor(mesh);
    if (gpu.version != mesh.version()) upload(gpu, mesh);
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
