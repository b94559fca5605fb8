/*
 * Turns the radius and the object's scale into a Bullet sphere, which stays round under uneven
 * scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"

namespace velorun {

namespace {
constexpr float kMinRadius = 0.001f;
}  // namespace

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::shared_ptr<btCollisionShape> SphereCollider::createShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // The largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    float r = std::max(std::abs(radius_) * std::max({s.x, s.y, s.z}), kMinRadius);
    return std::make_shared<btSphereShape>(r);
}

}  // namespace velorun
