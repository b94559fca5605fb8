#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/Component.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiDrawList.h"

namespace velorun {

// A view into the world. With a target texture it renders there (read back
// into that texture's pixels) instead of onto the screen.
class Camera : public ComponentOf<Camera> {
  public:
    // What is cleared before this camera draws: a camera drawn over another
    // one's picture clears only depth (or nothing).
    enum class ClearFlags { Color, DepthOnly, Nothing };
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kLayerCount = 32;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Orthographic cameras (flat pictures such as a certificate) show
    // orthographicSize units above and below the centre.
    bool orthographic = false;
    float orthographicSize = 5.0f;
    glm::vec4 backgroundColor{0.45f, 0.65f, 0.9f, 1.0f};
    int depth = 0;  // higher draws later
    std::shared_ptr<Texture> targetTexture;
    ClearFlags clearFlags = ClearFlags::Color;
    // Part of the target drawn into, in 0..1 of its size: x, y (bottom-left), width, height.
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = kAllLayers;
    // With a target texture: copy the picture back into the texture's pixels
    // after each frame (off: it stays on the GPU, still usable by materials).
    bool readBackPixels = true;
    // 2D triangles in the target's pixels drawn over this camera's picture
    // (a certificate's texts, for instance).
    std::shared_ptr<UiDrawList> overlay;

    bool drawsLayer(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((cullingMask >> layer) & 1u) != 0;
    }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
};

}  // namespace velorun
