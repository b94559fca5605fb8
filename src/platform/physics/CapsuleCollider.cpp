/*
 * Turns a radius, a full height and an axis into a Bullet capsule. The setters store their value
 * and report the shape change; createShape works out the scaled size from what is stored. Negative
 * radii, heights and scales count by their absolute value.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/physics/BulletMath.h"

namespace velorun {

namespace {
constexpr float kMinRadius = 0.001f;
}  // namespace

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis direction) {
    int axis = static_cast<int>(direction);
    if (axis < 0 || axis > 2) {
        Log::error("capsule direction {} is not an axis (0, 1 or 2); using the Y axis", axis);
        direction = Axis::Y;
    }
    direction_ = direction;
    shapeChanged();
}

std::shared_ptr<btCollisionShape> CapsuleCollider::createShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const int axis = static_cast<int>(direction_);
    const float along = s[axis];
    // The cross-section stays round, so the larger sideways scale sets the radius: for Y and scale
    // (1, 2, 3) this reads s[2] and s[0] and gives 3.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // With the defaults at scale 1, r is 0.5 and the straight part 2 - 1 = 1; a height shorter
    // than both caps gives 0, a sphere.
    const float r = std::max(std::abs(radius_) * across, kMinRadius);
    // Bullet measures the straight part between the two cap centres.
    const float straight = std::max(std::abs(height_) * along - 2.0f * r, 0.0f);
    switch (direction_) {
        case Axis::X:
            return std::make_shared<btCapsuleShapeX>(r, straight);
        case Axis::Z:
            return std::make_shared<btCapsuleShapeZ>(r, straight);
        case Axis::Y:
            break;
    }
    return std::make_shared<btCapsuleShape>(r, straight);
}

}  // namespace velorun
