/*
 * Converts vectors, rotations and poses between glm and Bullet component by component, without
 * changing units or axes.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velorun {

// Conversions between the runtime's maths types and Bullet's.
inline btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion toBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

inline btTransform toBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline glm::quat toGlm(const btQuaternion& q) {
    // The constructor is given w first while Bullet's takes it last, so Bullet's identity (0, 0,
    // 0, 1) is passed as (1, 0, 0, 0).
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace velorun
