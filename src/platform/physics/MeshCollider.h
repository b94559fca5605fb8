#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace velorun {

// A triangle mesh (road, terrain) in the object's local space. It is static: on an
// object with a Rigidbody it follows the object instead of being simulated.
class MeshCollider : public ComponentOf<MeshCollider, Collider> {
  public:
    MeshCollider() = default;
    // Until it has built its collision tree (its own copy of the triangles) the collider
    // keeps its mesh's arrays from being let go of (Mesh::setDrawOnly).
    explicit MeshCollider(std::shared_ptr<Mesh> mesh);
    // Copies share the mesh and its built collision tree.
    MeshCollider(const MeshCollider& other);
    MeshCollider& operator=(const MeshCollider&) = delete;
    ~MeshCollider() override;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // Also call after editing the mesh's vertices, so the collision tree is rebuilt.
    void setMesh(std::shared_ptr<Mesh> mesh);

    std::shared_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
    bool canMoveWithBody() const override { return false; }

    // Builds the collision trees the colliders will be asked for (at the scale given), on
    // up to kTreeThreads threads at once: a level's road and terrain come in many chunks.
    // A tree depends only on its own triangles, so the result is the same on any count.
    static constexpr unsigned kTreeThreads = 4;
    static void prepareShapes(const std::vector<std::pair<MeshCollider*, glm::vec3>>& wanted);

  private:
    std::shared_ptr<Mesh> mesh_;
    // The collision tree is costly to build for a long road; kept while mesh and scale hold.
    mutable std::shared_ptr<btCollisionShape> cached_;
    mutable const Mesh* cachedMesh_ = nullptr;
    mutable std::uint64_t cachedVersion_ = 0;
    mutable glm::vec3 cachedScale_{0.0f};
    mutable bool readingMesh_ = false;  // counted among the mesh's array readers

    void startReading();
    void doneReading() const;
    bool cacheHolds(const glm::vec3& scale) const;
    void keep(std::shared_ptr<btCollisionShape> shape, const glm::vec3& scale) const;
};

}  // namespace velorun
