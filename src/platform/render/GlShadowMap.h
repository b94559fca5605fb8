#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

namespace velorun {

// The sun's depth map: an orthographic view along the light that covers a
// sphere in front of the main camera, snapped to whole texels so shadows do
// not shimmer as the camera moves.
class GlShadowMap {
  public:
    static constexpr int kDefaultSize = 2048;
    // Objects up to this far beyond the covered sphere, towards the sun, still cast.
    static constexpr float kCasterMargin = 120.0f;

    explicit GlShadowMap(int size = kDefaultSize);
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;
    ~GlShadowMap();

    bool valid() const { return valid_; }
    // The light's view-projection covering the sphere (focus, radius).
    static glm::mat4 fit(const glm::vec3& focus, float radius, const glm::vec3& lightDirection,
                         int mapSize);
    // Maps the view-projection's clip space into the map's 0..1 texture space.
    static glm::mat4 textureMatrix(const glm::mat4& lightViewProjection);
    // Binds the map's framebuffer, sets the viewport and clears it.
    void begin();
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int size_;
    bool valid_ = false;
};

}  // namespace velorun
