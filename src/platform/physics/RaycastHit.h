#pragma once

#include <glm/glm.hpp>

namespace velorun {

class Collider;
class GameObject;

// The closest collider a ray met.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // surface normal, facing the ray's origin
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

}  // namespace velorun
