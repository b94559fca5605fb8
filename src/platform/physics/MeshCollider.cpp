/*
 * Builds a triangle-mesh shape from a Mesh, with the scale baked into copied vertices. The work
 * has two stages: copyTriangles reads the mesh, and buildTree grows Bullet's tree from the copy
 * alone. createShape runs both on demand, while prepareShapes copies for many colliders first and
 * then grows the trees as parallel jobs. Both store the result through keep, so a later
 * createShape with the same mesh, version and scale returns it. startReading and doneReading tell
 * the mesh whether this collider still waits for its arrays.
 */
#include "platform/physics/MeshCollider.h"

#include <vector>

#include "platform/Log.h"
#include "platform/ParallelJobs.h"
#include "platform/physics/BulletMath.h"

namespace velorun {

namespace {

// The cross product's length is twice the area: legs of 0.002 at a right angle give 4e-6, squared
// 1.6e-11, which passes; legs of 0.0005 give 6.25e-14 and are skipped.
constexpr float kMinTwiceAreaSquared = 1e-12f;

// Bullet reads the triangles in place, so the arrays live as long as the shape.
struct TriangleData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    // Declared last so that it is destroyed first, before the arrays it points into.
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

bool isUsableTriangle(const Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::size_t n = mesh.positions.size();
    if (a >= n || b >= n || c >= n) return false;
    glm::vec3 e1 = mesh.positions[b] - mesh.positions[a];
    glm::vec3 e2 = mesh.positions[c] - mesh.positions[a];
    glm::vec3 cross = glm::cross(e1, e2);
    return glm::dot(cross, cross) > kMinTwiceAreaSquared;
}

// The triangles copied and scaled, without their tree; null when none is usable.
std::shared_ptr<TriangleData> copyTriangles(const Mesh& mesh, const glm::vec3& scale) {
    auto data = std::make_shared<TriangleData>();
    data->vertices.reserve(mesh.positions.size() * 3);
    // Every vertex is copied, used or not, so the mesh's indices stay valid unchanged.
    for (const glm::vec3& p : mesh.positions) {
        glm::vec3 scaled = p * scale;
        data->vertices.insert(data->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    std::size_t skipped = 0;
    for (const auto& submesh : mesh.submeshes) {
        // Left-over indices are ignored: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < submesh.size(); i += 3) {
            if (!isUsableTriangle(mesh, submesh[i], submesh[i + 1], submesh[i + 2])) {
                ++skipped;
                continue;
            }
            for (std::size_t k = 0; k < 3; ++k) {
                data->indices.push_back(static_cast<int>(submesh[i + k]));
            }
        }
    }
    if (skipped > 0) {
        Log::info("mesh collider '{}': skipped {} degenerate or out-of-range triangles",
                  mesh.name(), skipped);
    }
    if (data->indices.empty()) return nullptr;
    const int stride = 3;
    data->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data->indices.size() / 3), data->indices.data(),
        stride * static_cast<int>(sizeof(int)), static_cast<int>(mesh.positions.size()),
        data->vertices.data(), stride * static_cast<int>(sizeof(btScalar)));
    return data;
}

// Reads only the data's own arrays, so trees of different data can grow side by side.
void buildTree(TriangleData& data) {
    // The flags ask for quantised bounds and for the tree to be built at once, inside this call.
    data.shape = std::make_unique<btBvhTriangleMeshShape>(data.array.get(), true, true);
}

std::shared_ptr<btCollisionShape> shapeOf(const std::shared_ptr<TriangleData>& data) {
    // The pointer shares ownership of the whole data, so holding the shape keeps its arrays alive.
    return std::shared_ptr<btCollisionShape>(data, data->shape.get());
}

}  // namespace

MeshCollider::MeshCollider(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {
    startReading();
}

MeshCollider::MeshCollider(const MeshCollider& other)
    : ComponentOf<MeshCollider, Collider>(other),
      mesh_(other.mesh_),
      cached_(other.cached_),
      cachedMesh_(other.cachedMesh_),
      cachedVersion_(other.cachedVersion_),
      cachedScale_(other.cachedScale_) {
    // The copy registers as a reader of its own, and only if the original still waits for the
    // arrays.
    if (other.readingMesh_) startReading();
}

MeshCollider::~MeshCollider() {
    doneReading();
}

void MeshCollider::startReading() {
    if (!mesh_ || readingMesh_) return;
    mesh_->addArrayReader();
    readingMesh_ = true;
}

void MeshCollider::doneReading() const {
    // The flag keeps the mesh's reader count balanced: a second call signs nothing off.
    if (!readingMesh_) return;
    readingMesh_ = false;
    mesh_->arrayReaderDone();
}

void MeshCollider::setMesh(std::shared_ptr<Mesh> mesh) {
    // Must come before mesh_ changes, or the new mesh would be signed off instead of the old one.
    doneReading();
    mesh_ = std::move(mesh);
    startReading();
    cached_.reset();
    // A new mesh may land at a freed one's address, so the remembered pointer must not outlive the
    // change.
    cachedMesh_ = nullptr;
    shapeChanged();
}

std::shared_ptr<btCollisionShape> MeshCollider::createShape(const glm::vec3& scale) const {
    if (!mesh_) return nullptr;
    if (cacheHolds(scale)) return cached_;
    if (mesh_->arraysReleased()) {
        // Nothing left to build from: the tree made before the arrays went is the best there is.
        Log::error("mesh collider '{}': its mesh keeps no triangles to rebuild from",
                   mesh_->name());
        return cachedMesh_ == mesh_.get() ? cached_ : nullptr;
    }
    std::shared_ptr<TriangleData> data = copyTriangles(*mesh_, scale);
    if (data) buildTree(*data);
    keep(data ? shapeOf(data) : nullptr, scale);
    return cached_;
}

bool MeshCollider::cacheHolds(const glm::vec3& scale) const {
    // A mesh without a usable triangle is known to give no shape.
    return cachedMesh_ && cachedMesh_ == mesh_.get() && cachedVersion_ == mesh_->version() &&
           cachedScale_ == scale;
}

void MeshCollider::keep(std::shared_ptr<btCollisionShape> shape, const glm::vec3& scale) const {
    cached_ = std::move(shape);
    cachedMesh_ = mesh_.get();
    cachedVersion_ = mesh_->version();
    cachedScale_ = scale;
    doneReading();
}

void MeshCollider::prepareShapes(const std::vector<std::pair<MeshCollider*, glm::vec3>>& wanted) {
    // The copies are made here, on the calling thread, which owns the meshes.
    struct Job {
        MeshCollider* collider;
        glm::vec3 scale;
        std::shared_ptr<TriangleData> data;
    };
    std::vector<Job> jobs;
    // Built shapes are stored only at the end, so a collider listed twice is built twice and its
    // last entry stays.
    for (const auto& [collider, scale] : wanted) {
        if (!collider->mesh_ || collider->cacheHolds(scale) || collider->mesh_->arraysReleased()) {
            continue;
        }
        if (auto data = copyTriangles(*collider->mesh_, scale)) {
            jobs.push_back({collider, scale, std::move(data)});
        } else {
            collider->keep(nullptr, scale);
        }
    }
    ParallelJobs::run(jobs.size(), kTreeThreads,
                      [&jobs](std::size_t i) { buildTree(*jobs[i].data); });
    // The caches are written here on the calling thread, after the run; the jobs themselves touch
    // only their own triangle data.
    for (const Job& job : jobs) job.collider->keep(shapeOf(job.data), job.scale);
}

}  // namespace velorun
