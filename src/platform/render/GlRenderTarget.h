#pragma once

#include <epoxy/gl.h>

namespace velorun {

// A framebuffer drawing into a texture (a camera's target) with its own depth buffer.
class GlRenderTarget {
  public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    // Attaches `colorTexture` (width x height) and binds the framebuffer; false
    // when the driver refuses the combination.
    bool bind(GLuint colorTexture, int width, int height);

  private:
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    GLuint attached_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace velorun
