#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/Component.h"
#include "platform/render/Texture.h"

namespace velorun {

// A view into the world. With a target texture it renders there (read back
// into that texture's pixels) instead of onto the screen.
class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundColor{0.45f, 0.65f, 0.9f, 1.0f};
    int depth = 0;  // higher draws later
    std::shared_ptr<Texture> targetTexture;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
};

}  // namespace velorun
