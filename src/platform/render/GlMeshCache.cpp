/*
 * Keeps GPU copies of meshes, keyed by address, and refreshes them on request. find() looks up or
 * makes an entry, prepare() uploads it if it is out of date, and get() does both. An upload builds
 * interleaved vertices and indices in staging vectors shared by all uploads, then sends everything
 * or, if the triangles are unchanged, the vertices alone. posed() adds a buffer of animation
 * frames for each mesh and clip, with a vertex array per frame that borrows the remaining
 * attributes and the indices from the mesh. sweep() frees what belongs to expired owners.
 * Uploading and releasing need the GL context current.
 */
#include "platform/render/GlMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/packing.hpp>

#include "platform/animation/VertexClip.h"

namespace velorun {

namespace {

// Attribute locations, the same in the mesh's vertex array and in those of the poses, so one
// shader can draw either.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kSubmesh = 4 };
// Marks a vertex that no sub-mesh has claimed yet, which is why real numbers stop one below it.
constexpr std::uint16_t kNoSubmesh = 0xffff;
constexpr std::size_t kLastSubmesh = kNoSubmesh - 1;
// Staging kept between uploads, in vertices (and indices per vertex, as meshes go).
constexpr std::size_t kStagingKept = 1U << 15;
constexpr std::size_t kIndicesPerVertex = 3;
// With 65536 vertices the highest index is 65535, the last that fits 16 bits.
constexpr std::size_t kShortIndexVertices = std::size_t(1) << 16;
constexpr std::uint64_t kHashStart = 14695981039346656037ULL;
constexpr std::uint64_t kHashPrime = 1099511628211ULL;

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
void* offsetPointer(std::size_t offset) {
    return reinterpret_cast<void*>(offset);
}

// The multiplication between values makes their order count; unsigned overflow simply wraps.
std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * kHashPrime;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, pose] : poses_) release(pose);
    for (auto& [mesh, gpu] : entries_) release(gpu);
}

// GL ignores the name zero in these deletes, so an entry that was never uploaded may be passed.
// Zeroing the names makes the next upload() create them afresh.
void GlMeshCache::release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu.vao = gpu.vertexBuffer = gpu.indexBuffer = 0;
}

// The frame list keeps its length; a zero in it means that frame has still to be sent.
void GlMeshCache::release(Pose& pose) {
    for (GLuint& vao : pose.frames) {
        if (vao) glDeleteVertexArrays(1, &vao);
        vao = 0;
    }
    if (pose.buffer) glDeleteBuffers(1, &pose.buffer);
    pose.buffer = 0;
    pose.bytes = 0;
}

// The key is only an address, so a new mesh may turn up where a freed one was. An expired owner
// reveals that, and the old GL objects are released before the entry is reset. A mesh not held by
// a shared_ptr gives an empty weak pointer, which always looks expired; the owned flag keeps such
// an entry from being reset at every call.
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

// Starts the staging with one vertex for each mesh position, so index i means the same in both
// until vertexFor() appends copies. Attributes the mesh lacks get defaults: a normal pointing up,
// white, and a zero uv. Must run before fillIndices(), which claims these vertices.
void GlMeshCache::fillVertices(const Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    vertices_.resize(n);
    sources_.resize(n);
    const bool packed = mesh.attributesPacked();
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vertices_[i];
        v.position = mesh.positions[i];
        if (packed) {
            v.normal = i < mesh.packedNormals().size() ? mesh.packedNormals()[i]
                                                       : Mesh::packNormal(glm::vec3(0, 1, 0));
            v.color = i < mesh.packedColors().size() ? mesh.packedColors()[i] : glm::u8vec4(255);
        } else {
            v.normal =
                Mesh::packNormal(i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0));
            v.color = i < mesh.colors.size() ? Mesh::packColor(mesh.colors[i]) : glm::u8vec4(255);
        }
        v.uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        v.submesh = kNoSubmesh;
        v.unused = 0;
        sources_[i] = static_cast<std::uint32_t>(i);
    }
    copyOf_.assign(n, 0);
    copyFor_.assign(n, kNoSubmesh);
}

// Gives the index to use for mesh vertex v in a sub-mesh, since each GPU vertex carries one
// sub-mesh number. The first sub-mesh to ask claims the vertex, later ones get a copy. With 100
// vertices, sub-mesh 0 asking for vertex 5 gets 5, sub-mesh 1 gets 100, both times if it asks
// twice, and sub-mesh 2 gets 101. Only the latest copy is remembered, so sub-mesh 1 coming back in
// the low detail gets another one, 102.
std::uint32_t GlMeshCache::vertexFor(std::uint32_t v, std::uint16_t submesh) {
    std::uint16_t& owner = vertices_[v].submesh;
    if (owner == kNoSubmesh) owner = submesh;
    if (owner == submesh) return v;
    if (copyFor_[v] == submesh) return copyOf_[v];
    Vertex copy = vertices_[v];
    copy.submesh = submesh;
    copyOf_[v] = static_cast<std::uint32_t>(vertices_.size());
    copyFor_[v] = submesh;
    // This may move the vertices, so the owner reference must not be used after it. sources_ grows
    // in step to keep naming the mesh vertex behind each GPU vertex.
    vertices_.push_back(copy);
    sources_.push_back(sources_[v]);
    return copyOf_[v];
}

// Appends to indices_ without clearing it, so that full and low detail share one buffer. Every
// sub-mesh gets a range, even an empty one, which keeps ranges[k] matched to submeshes[k].
void GlMeshCache::fillRanges(const std::vector<std::vector<std::uint32_t>>& submeshes,
                             std::uint32_t vertexCount, std::vector<GpuMesh::Range>& ranges) {
    ranges.clear();
    for (std::size_t k = 0; k < submeshes.size(); ++k) {
        const auto& s = submeshes[k];
        // Sub-meshes from 65534 on share that last number, so none can be mistaken for the
        // unclaimed mark.
        const auto submesh = static_cast<std::uint16_t>(std::min(k, kLastSubmesh));
        GpuMesh::Range range{static_cast<std::uint32_t>(indices_.size()), 0};
        // Leftover indices that make no whole triangle are ignored: 8 indices give 2 triangles. A
        // triangle naming a vertex the mesh does not have is dropped whole.
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            if (s[i] >= vertexCount || s[i + 1] >= vertexCount || s[i + 2] >= vertexCount) continue;
            indices_.insert(indices_.end(), {vertexFor(s[i], submesh), vertexFor(s[i + 1], submesh),
                                             vertexFor(s[i + 2], submesh)});
        }
        range.indexCount = static_cast<std::uint32_t>(indices_.size()) - range.firstIndex;
        ranges.push_back(range);
    }
}

void GlMeshCache::fillIndices(GpuMesh& gpu, const Mesh& mesh) {
    const auto vertexCount = static_cast<std::uint32_t>(mesh.positions.size());
    indices_.clear();
    fillRanges(mesh.submeshes, vertexCount, gpu.submeshes);
    gpu.indexCount = static_cast<std::uint32_t>(indices_.size());
    // A low detail that does not match the sub-meshes is left out.
    gpu.lowDetail.clear();
    // The low detail follows the full one: after 300 full indices, 60 low ones are recorded as
    // first index 300, count 60. indexCount stays at 300.
    gpu.lowDetailAll = {gpu.indexCount, 0};
    if (mesh.lowDetail.size() == mesh.submeshes.size()) {
        fillRanges(mesh.lowDetail, vertexCount, gpu.lowDetail);
        gpu.lowDetailAll.indexCount = static_cast<std::uint32_t>(indices_.size()) - gpu.indexCount;
        gpu.lowDetailBeyond = mesh.lowDetailBeyond;
    }
}

// Covers the vertex count, the indices and the sub-mesh numbers but no positions or other
// attributes, so a mesh that only moves keeps its hash. It reads the staging, so fillVertices()
// and fillIndices() must have run.
std::uint64_t GlMeshCache::shapeHash() const {
    std::uint64_t hash = mix(kHashStart, vertices_.size());
    for (std::uint32_t i : indices_) hash = mix(hash, i);
    for (const Vertex& v : vertices_) hash = mix(hash, v.submesh);
    return hash;
}

// Expects the mesh's vertex array to be bound, because the element buffer binding written through
// here belongs to it.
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

// Leaves the vertex array and both buffers bound, ready for upload() to fill.
void GlMeshCache::createArrays(GpuMesh& gpu) {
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
    // The packed format holds all components in one 32-bit word and has to be declared with four
    // of them, though a normal uses three.
    glVertexAttribPointer(kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          offsetPointer(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, offsetPointer(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offsetPointer(offsetof(Vertex, color)));
    glEnableVertexAttribArray(kSubmesh);
    glVertexAttribIPointer(kSubmesh, 1, GL_UNSIGNED_SHORT, stride,
                           offsetPointer(offsetof(Vertex, submesh)));
}

void GlMeshCache::trimStaging() {
    // A big mesh (a terrain chunk, a batch) leaves no big staging behind; the meshes
    // uploaded every frame (the player's merged rider) are far smaller, so they still reuse it.
    if (vertices_.capacity() > kStagingKept) {
        // Swapping with an empty vector gives the memory back, which clear() would not do. The
        // capacity of vertices_ decides for the three vectors that grow alongside it.
        std::vector<Vertex>().swap(vertices_);
        std::vector<std::uint32_t>().swap(sources_);
        std::vector<std::uint32_t>().swap(copyOf_);
        std::vector<std::uint16_t>().swap(copyFor_);
    }
    if (indices_.capacity() > kStagingKept * kIndicesPerVertex) {
        std::vector<std::uint32_t>().swap(indices_);
    }
    if (shortIndices_.capacity() > kStagingKept * kIndicesPerVertex) {
        std::vector<std::uint16_t>().swap(shortIndices_);
    }
}

void GlMeshCache::upload(GpuMesh& gpu, const Mesh& mesh) {
    const bool fresh = gpu.vao == 0;
    if (fresh) {
        createArrays(gpu);
    } else {
        gpu.changedBefore = true;
        glBindVertexArray(gpu.vao);
        // Binding the vertex array brings its index buffer back, but the array buffer is not part
        // of that state and needs its own bind.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    fillVertices(mesh);
    fillIndices(gpu, mesh);
    const std::uint64_t hash = shapeHash();
    const std::size_t vertexBytes = vertices_.size() * sizeof(Vertex);
    // The equal vertex count also guarantees that the data fits the existing buffer, whatever the
    // hash says.
    if (!fresh && hash == gpu.shapeHash && vertices_.size() == gpu.vertexCount) {
        // The same triangles: only the vertices moved (an animated mesh).
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices_.data());
        sentBytes_ += vertexBytes;
    } else {
        // The first upload is taken as static; a mesh uploaded before is expected to change again.
        const GLenum usage = gpu.changedBefore ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices_.data(),
                     usage);
        uploadIndices(gpu, usage);
        gpu.shapeHash = hash;
        gpu.vertexCount = static_cast<std::uint32_t>(vertices_.size());
        // Taken only when the buffers are laid out anew, so poses built on this mesh stay valid
        // while merely its vertices move. The counter is shared by the whole cache, so another
        // mesh later stored at the same address gets a different number.
        gpu.generation = ++uploads_;
        sentBytes_ += vertexBytes + indices_.size() * gpu.indexSize;
    }
    glBindVertexArray(0);
    // This is the size held on the GPU, whichever branch ran, while sentBytes_ counts only what
    // was transferred.
    gpu.bytes = vertexBytes + indices_.size() * gpu.indexSize;
    if (gpu.keepSources) {
        gpu.sources.assign(sources_.begin(), sources_.end());
    } else {
        gpu.sources.clear();
    }
    // Must come after the last use of the staging, since it may empty the vectors.
    trimStaging();
    const glm::vec3 lo = mesh.positions.empty() ? glm::vec3(0.0f) : mesh.boundsMin();
    const glm::vec3 hi = mesh.positions.empty() ? glm::vec3(0.0f) : mesh.boundsMax();
    // The sphere encloses the bounding box: corners (0,0,0) and (2,4,4) give the centre (1,2,2)
    // and a radius of 6 / 2 = 3.
    gpu.center = (lo + hi) * 0.5f;
    gpu.radius = glm::length(hi - lo) * 0.5f;
    gpu.version = mesh.version();
}

// Uploads nothing itself. A mesh whose arrays were released is still found as long as its GPU copy
// is current.
GpuMesh* GlMeshCache::find(const Mesh& mesh) {
    if (mesh.vertexCount() == 0) return nullptr;
    GpuMesh& gpu = entryFor(mesh);
    // Arrays let go of before this cache saw them: there is nothing to upload.
    if (!current(gpu, mesh) && mesh.arraysReleased()) return nullptr;
    return &gpu;
}

// False means there is nothing to draw, which includes a mesh whose triangles were all dropped by
// fillRanges().
bool GlMeshCache::prepare(GpuMesh& gpu, const Mesh& mesh) {
    if (!current(gpu, mesh)) {
        if (mesh.arraysReleased()) return false;
        upload(gpu, mesh);
    }
    return gpu.indexCount > 0;
}

const GpuMesh* GlMeshCache::get(const Mesh& mesh) {
    GpuMesh* gpu = find(mesh);
    return gpu && prepare(*gpu, mesh) ? gpu : nullptr;
}

GlMeshCache::Pose& GlMeshCache::poseFor(const Mesh& mesh,
                                        const std::shared_ptr<const VertexClip>& shared) {
    const VertexClip& clip = *shared;
    // A new key creates an empty pose whose owner counts as expired, so first use and a stale pose
    // take the same path below.
    Pose& pose = poses_[{&mesh, &clip}];
    // A clip or mesh freed and another made at the same address starts over.
    if (pose.owner.expired() || pose.meshVertices != mesh.vertexCount()) {
        release(pose);
        pose = Pose{};
        pose.owner = shared;
        pose.meshVertices = mesh.vertexCount();
        const auto frames = static_cast<std::size_t>(clip.frameCount());
        pose.frames.assign(frames, 0);
        // sendFrame() reads frame positions by mesh vertex without a bounds check, so every frame
        // must have exactly as many vertices as the mesh. A clip without frames does not fit
        // either.
        pose.fits = frames > 0;
        for (std::size_t f = 0; f < frames; ++f) {
            if (clip.vertexCount(f) != pose.meshVertices) pose.fits = false;
        }
        glm::vec3 lo(0.0f);
        glm::vec3 hi(0.0f);
        clip.bounds(lo, hi);
        pose.center = (lo + hi) * 0.5f;
        pose.radius = glm::length(hi - lo) * 0.5f;
    }
    return pose;
}

// Posing needs to know which mesh vertex each GPU vertex came from, and that is stored only on
// request. Released arrays cannot be uploaded again, so the flag stays off for them.
void GlMeshCache::keepSources(GpuMesh& gpu, const Mesh& mesh) {
    if (gpu.keepSources || mesh.arraysReleased()) return;
    gpu.keepSources = true;
    gpu.version = 0;  // uploaded again, the same shape, so the vertices only
}

// Sends no frame, so it can be asked before posed(). On false, center and radius are left
// untouched.
bool GlMeshCache::poseBounds(const Mesh& mesh, const std::shared_ptr<const VertexClip>& clip,
                             glm::vec3& center, float& radius) {
    if (!clip) return false;
    const Pose& pose = poseFor(mesh, clip);
    if (!pose.fits) return false;
    center = pose.center;
    radius = pose.radius;
    return true;
}

// Writes one frame into its slot of the pose buffer and builds the vertex array that draws it.
// Needs the buffer allocated and the frame in range, both of which posed() sees to.
void GlMeshCache::sendFrame(const GpuMesh& gpu, const Mesh& mesh, const VertexClip& clip,
                            Pose& pose, int frame) {
    const auto f = static_cast<std::size_t>(frame);
    poseVertices_.resize(gpu.sources.size());
    if (clip.packed()) {
        sendPacked(gpu, mesh, clip, f);
    } else {
        const auto& positions = clip.frames[f];
        // Normals come from the clip if it has them for this frame, otherwise from the mesh, and
        // point up where neither has one.
        const bool clipNormals = clip.hasNormals(f, positions.size());
        const auto& normals = clipNormals ? clip.normals[f] : mesh.normals;
        for (std::size_t i = 0; i < gpu.sources.size(); ++i) {
            const std::uint32_t v = gpu.sources[i];
            // The fourth half only fills out the position; the attribute below reads three.
            poseVertices_[i].position = glm::packHalf(glm::vec4(positions[v], 1.0f));
            poseVertices_[i].normal =
                Mesh::packNormal(v < normals.size() ? normals[v] : glm::vec3(0, 1, 0));
        }
    }
    const std::size_t frameBytes = poseVertices_.size() * sizeof(PoseVertex);
    // Frames lie one after another: at 12000 bytes each, frame 3 starts at 36000.
    const std::size_t offset = f * frameBytes;
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, pose.buffer);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(frameBytes), poseVertices_.data());
    sentBytes_ += frameBytes;

    GLuint& vao = pose.frames[f];
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    const auto poseStride = static_cast<GLsizei>(sizeof(PoseVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_HALF_FLOAT, GL_FALSE, poseStride,
                          offsetPointer(offset + offsetof(PoseVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, poseStride,
                          offsetPointer(offset + offsetof(PoseVertex, normal)));
    // An attribute remembers the buffer bound when its pointer is set. Position and normal above
    // therefore read the pose buffer, and the rest read the mesh's own vertices.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, offsetPointer(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offsetPointer(offsetof(Vertex, color)));
    glEnableVertexAttribArray(kSubmesh);
    glVertexAttribIPointer(kSubmesh, 1, GL_UNSIGNED_SHORT, stride,
                           offsetPointer(offsetof(Vertex, submesh)));
    // Recorded in the vertex array, so it has to be bound before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBindVertexArray(0);
}

// A packed frame is already in the GPU's form: copied, vertex by vertex.
void GlMeshCache::sendPacked(const GpuMesh& gpu, const Mesh& mesh, const VertexClip& clip,
                             std::size_t f) {
    const auto& positions = clip.packedFrames[f];
    const bool clipNormals = clip.hasNormals(f, positions.size());
    // Worked out once, as the same padding goes into every vertex.
    const std::uint16_t one = glm::packHalf1x16(1.0f);
    for (std::size_t i = 0; i < gpu.sources.size(); ++i) {
        const std::uint32_t v = gpu.sources[i];
        const VertexClip::HalfPosition& p = positions[v];
        poseVertices_[i].position = glm::u16vec4(p.x, p.y, p.z, one);
        poseVertices_[i].normal =
            clipNormals
                ? clip.packedNormals[f][v]
                : Mesh::packNormal(v < mesh.normals.size() ? mesh.normals[v] : glm::vec3(0, 1, 0));
    }
}

// Returns the vertex array for one frame, sending the frame the first time it is asked for, or 0
// if the pose cannot be drawn. keepSources() has to come before prepare(), so that the upload it
// may cause also stores the sources.
GLuint GlMeshCache::posed(GpuMesh& gpu, const Mesh& mesh,
                          const std::shared_ptr<const VertexClip>& clip, int frame) {
    if (!clip) return 0;
    keepSources(gpu, mesh);
    if (!prepare(gpu, mesh) || gpu.sources.empty()) return 0;
    Pose& pose = poseFor(mesh, clip);
    if (!pose.fits || frame < 0 || static_cast<std::size_t>(frame) >= pose.frames.size()) {
        return 0;
    }
    if (pose.generation != gpu.generation) {
        // The mesh was uploaded anew: its vertices may have been copied differently.
        release(pose);
        pose.frames.assign(static_cast<std::size_t>(clip->frameCount()), 0);
        pose.generation = gpu.generation;
    }
    if (!pose.buffer) {
        // Room for all frames is reserved at once but left unfilled. The vertex count is that of
        // the GPU, copies included, not that of the mesh.
        pose.bytes = pose.frames.size() * gpu.sources.size() * sizeof(PoseVertex);
        glGenBuffers(1, &pose.buffer);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, pose.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pose.bytes), nullptr, GL_STATIC_DRAW);
    }
    GLuint vao = pose.frames[static_cast<std::size_t>(frame)];
    if (!vao) {
        sendFrame(gpu, mesh, *clip, pose, frame);
        vao = pose.frames[static_cast<std::size_t>(frame)];
    }
    return vao;
}

// Poses count in full, even while some of their frames have not been sent.
std::size_t GlMeshCache::uploadedBytes() const {
    std::size_t total = 0;
    for (const auto& [mesh, gpu] : entries_) total += gpu.bytes;
    for (const auto& [key, pose] : poses_) total += pose.bytes;
    return total;
}

// Reading resets the count, so each call reports the bytes sent since the one before.
std::size_t GlMeshCache::takeSentBytes() {
    const std::size_t sent = sentBytes_;
    sentBytes_ = 0;
    return sent;
}

// The mesh addresses in the keys may dangle by now; they are compared, never followed. Entries of
// meshes without a shared owner are kept until the cache itself goes.
void GlMeshCache::sweep() {
    for (auto it = poses_.begin(); it != poses_.end();) {
        auto mesh = entries_.find(it->first.first);
        const bool meshGone =
            mesh == entries_.end() || (mesh->second.owned && mesh->second.owner.expired());
        if (it->second.owner.expired() || meshGone) {
            release(it->second);
            it = poses_.erase(it);
        } else {
            ++it;
        }
    }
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
