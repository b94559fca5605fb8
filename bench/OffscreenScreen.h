#pragma once

#include <epoxy/gl.h>

namespace velorun::bench {

// A screen-sized framebuffer (colour and depth) for a context without a window: the
// surfaceless context has no default framebuffer, so a renderer drawing to 0 draws nothing.
class OffscreenScreen {
  public:
    OffscreenScreen(int width, int height);
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;
    ~OffscreenScreen();

    bool complete() const { return complete_; }
    GLuint framebuffer() const { return framebuffer_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    bool complete_ = false;
};

}  // namespace velorun::bench
