/*
 * Stores the radius unscaled and as given, even when negative; sign, scale and minimum size are
 * dealt with only when createShape builds the Bullet shape.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace velorun {

// A sphere around the object's centre (plus `center`).
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}
    SphereCollider(const SphereCollider&) = default;

    float radius() const { return radius_; }
    void setRadius(float radius);

    std::shared_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace velorun
