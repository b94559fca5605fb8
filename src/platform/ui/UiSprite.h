#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Texture.h"

namespace velorun {

// A region of a texture: uvRect is (x, y, width, height) in texture units,
// y from the bottom as the texture's rows are stored.
struct UiSprite {
    std::shared_ptr<Texture> texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    bool valid() const { return texture != nullptr; }
    glm::vec2 uvMin() const { return {uvRect.x, uvRect.y}; }
    glm::vec2 uvMax() const { return {uvRect.x + uvRect.z, uvRect.y + uvRect.w}; }
    // Size of the region in texels (0 without a texture).
    glm::vec2 pixelSize() const {
        if (!texture) return glm::vec2(0.0f);
        return {uvRect.z * static_cast<float>(texture->width()),
                uvRect.w * static_cast<float>(texture->height())};
    }
};

}  // namespace velorun
