/*
 * Keeps a box's full edge lengths, not half extents, and builds the Bullet box for a given scale
 * from them; a later size goes through setSize, which reports the shape change.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace velorun {

// An axis-aligned box in the object's local space.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
  public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size) : size_(size) {}
    BoxCollider(const BoxCollider&) = default;

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);

    std::shared_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace velorun
