#pragma once

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace velorun::test {

// An OpenGL 3.3 core or OpenGL ES 3.0 context without any window or display (Mesa's
// surfaceless EGL platform), so renderer tests draw into textures anywhere Mesa runs.
// Tests skip when it cannot be had. The drawing tests run once per API: ctest's ES runs
// set VELORUN_TEST_GL=es, which turns the default API into ES.
class GlTestContext {
  public:
    enum class Api { FromEnvironment, Desktop, Es };

    GlTestContext() = default;
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;
    ~GlTestContext() {
        if (display_ == EGL_NO_DISPLAY) return;
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }

    static bool esFromEnvironment() {
        const char* api = std::getenv("VELORUN_TEST_GL");
        return api && std::string(api) == "es";
    }

    bool open(std::string& why, Api api = Api::FromEnvironment) {
        const bool es = api == Api::Es || (api == Api::FromEnvironment && esFromEnvironment());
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
        eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
        const EGLint desktop[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};
        const EGLint embedded[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                   EGL_NONE};
        context_ =
            eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? embedded : desktop);
        if (context_ == EGL_NO_CONTEXT ||
            !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            why = es ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context";
            return false;
        }
        if (epoxy_is_desktop_gl() == es) {
            why = "the context is not of the API asked for";
            return false;
        }
        return true;
    }

  private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace velorun::test
