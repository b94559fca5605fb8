/*
 * Lets a texture be drawn into through a framebuffer made on the first bind, with a depth buffer
 * that follows the asked size. The last size and texture are remembered, so binding the same pair
 * again costs only the framebuffer bind.
 */
#include "platform/render/GlRenderTarget.h"

namespace velorun {

GlRenderTarget::~GlRenderTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool GlRenderTarget::bind(GLuint colorTexture, int width, int height) {
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (width != width_ || height != height_) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width;
        height_ = height;
        attached_ = 0;  // re-check completeness with the new sizes
    }
    if (attached_ != colorTexture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture,
                               0);
        // On failure attached_ is 0, so the next bind attaches and checks again; the framebuffer
        // stays bound.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            attached_ = 0;
            return false;
        }
        attached_ = colorTexture;
    }
    return true;
}

}  // namespace velorun
