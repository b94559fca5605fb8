/*
 * Holds a capsule's radius, full height and axis, by default 0.5, 2 and Y, and builds the matching
 * Bullet shape for a scale. The setters report a shape change, so a body built from older values
 * gets replaced.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace velorun {

// A capsule along one local axis; `height` is the full length including both caps.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
  public:
    // The numbers matter: createShape uses them to index the scale vector.
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Axis direction = Axis::Y)
        : radius_(radius), height_(height), direction_(direction) {}
    CapsuleCollider(const CapsuleCollider&) = default;

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    Axis direction() const { return direction_; }
    void setDirection(Axis direction);

    std::shared_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace velorun
