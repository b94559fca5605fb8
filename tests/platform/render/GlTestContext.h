#pragma once

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <string>

namespace velorun::test {

// An OpenGL 3.3 core context without any window or display (Mesa's surfaceless
// EGL platform), so renderer tests draw into textures anywhere Mesa runs.
// Tests skip when it cannot be had.
class GlTestContext {
  public:
    GlTestContext() = default;
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;
    ~GlTestContext() {
        if (display_ == EGL_NO_DISPLAY) return;
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }

    bool open(std::string& why) {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's llvmpipe frees LLVM's operator-new buffers with free(), which
        // AddressSanitizer stops on; the plain build runs these tests, and the
        // windowed end-to-end run covers the renderer under the sanitizer.
        why = "the software GL driver trips AddressSanitizer";
        return false;
#endif
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
            why = "EGL has no surfaceless platform";
            return false;
        }
        display_ =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
            display_ = EGL_NO_DISPLAY;
            why = "no EGL display";
            return false;
        }
        eglBindAPI(EGL_OPENGL_API);
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context_ == EGL_NO_CONTEXT ||
            !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            why = "no OpenGL 3.3 core context";
            return false;
        }
        return true;
    }

  private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace velorun::test
