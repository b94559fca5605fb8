#pragma once

#include <glm/glm.hpp>

namespace velorun {

class Collider;
class GameObject;

// What a solid contact tells each side about the other.
struct Collision {
    Collider* collider = nullptr;      // the other object's collider
    GameObject* gameObject = nullptr;  // the other object
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace velorun
