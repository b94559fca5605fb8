/*
 * Brings up a surfaceless EGL display on a worker thread and keeps its handle only if
 * eglInitialize succeeds. Joining comes before eglTerminate, and a joined thread or null display
 * is skipped, so wait() and release() can be called again after either.
 */
#include "platform/window/GlDriverWarmUp.h"

#include <epoxy/egl.h>

namespace velorun {

GlDriverWarmUp::GlDriverWarmUp() : thread_([this] { load(); }) {}

GlDriverWarmUp::~GlDriverWarmUp() {
    release();
}

void GlDriverWarmUp::load() {
    if (!epoxy_has_egl()) return;
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return;
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) return;
    display_ = display;
}

void GlDriverWarmUp::wait() {
    if (thread_.joinable()) thread_.join();
}

void GlDriverWarmUp::release() {
    wait();
    if (!display_) return;
    eglTerminate(static_cast<EGLDisplay>(display_));
    display_ = nullptr;
}

}  // namespace velorun
