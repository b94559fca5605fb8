#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>

namespace velorun {

// The sun's depth map: an orthographic view along the light that covers a
// sphere in front of the main camera. The light's box moves in whole steps of
// kStepShare of that radius (each a whole number of texels, so shadows do not
// shimmer), and between steps it stays put: what never moves is drawn into a
// still layer once, and each frame starts from a copy of it, so only moving
// casters are drawn every frame.
class GlShadowMap {
  public:
    static constexpr int kDefaultSize = 2048;
    // Objects up to this far beyond the covered sphere, towards the sun, still cast.
    static constexpr float kCasterMargin = 120.0f;
    // The box is redrawn after the focus has moved this share of the radius; the box is
    // larger than the sphere by half a step on each side.
    static constexpr float kStepShare = 0.5f;

    explicit GlShadowMap(int size = kDefaultSize);
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;
    ~GlShadowMap();

    bool valid() const { return valid_; }
    // The light's view-projection covering the sphere (focus, radius) from the step
    // nearest the focus: the same matrix for every focus within half a step of it.
    static glm::mat4 fit(const glm::vec3& focus, float radius, const glm::vec3& lightDirection,
                         int mapSize);
    // Maps the view-projection's clip space into the map's 0..1 texture space.
    static glm::mat4 textureMatrix(const glm::mat4& lightViewProjection);

    // True when the still layer was drawn for this signature (of the light's box and the
    // still casters in it).
    bool stillLayerHolds(std::uint64_t signature) const {
        return stillDrawn_ && stillSignature_ == signature;
    }
    // Binds the still layer's framebuffer, sets the viewport and clears it; the caller
    // draws the still casters, then calls keepStillLayer.
    void beginStillLayer();
    void keepStillLayer(std::uint64_t signature);
    // Binds the map's framebuffer and sets the viewport; the map starts as a copy of the
    // still layer, or cleared when `withStill` is false.
    void begin(bool withStill);
    GLuint texture() const { return map_.texture; }
    int size() const { return size_; }

  private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint texture = 0;
    };
    static bool makeTarget(Target& target, int size);
    static void releaseTarget(Target& target);

    Target map_;
    Target still_;
    int size_;
    std::uint64_t stillSignature_ = 0;
    bool stillDrawn_ = false;
    bool valid_ = false;
};

}  // namespace velorun
