#pragma once

#include <thread>

namespace velorun {

// Loads the GL driver on a thread of its own while SDL connects to the display. Loading the
// driver (and the shader compiler it links) is the longest wait of a start and needs no
// window: a surfaceless EGL display loads the same driver the window's context will use.
// The window waits for it before it makes its context, so the driver is never started from
// two threads at once, and lets the display go once its context holds the driver. Where
// EGL or its surfaceless platform is missing this does nothing and the window loads the
// driver itself, as before.
class GlDriverWarmUp {
  public:
    GlDriverWarmUp();
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;
    ~GlDriverWarmUp();

    // Blocks until the driver is loaded or the try has failed.
    void wait();
    // Lets the display go (waiting first); the window's context keeps the driver loaded.
    void release();

  private:
    void load();

    std::thread thread_;
    void* display_ = nullptr;  // an EGLDisplay
};

}  // namespace velorun
