#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"

namespace velorun {

namespace {
constexpr float kMinHalfExtent = 0.001f;
constexpr float kMaxMargin = 0.04f;
}  // namespace

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

std::shared_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale) const {
    glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(kMinHalfExtent));
    auto box = std::make_shared<btBoxShape>(toBullet(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(kMaxMargin, smallest * 0.5f));
    return box;
}

}  // namespace velorun
