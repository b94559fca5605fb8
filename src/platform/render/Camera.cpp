#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Transform.h"

namespace velorun {

glm::mat4 Camera::viewMatrix() const {
    // World is left-handed (+Z forward); flip Z into GL's right-handed view space.
    glm::mat4 world = transform().localToWorldMatrix();
    glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flip * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

}  // namespace velorun
