/*
 * Keeps two depth textures of equal size: the map that the scene samples, and a still layer that
 * saves redrawing casters that do not move. The still layer is filled between beginStillLayer()
 * and keepStillLayer(); begin(true) then copies it into the map, and moving casters are drawn on
 * top. The two static functions supply the light's matrix for drawing and its counterpart for
 * sampling.
 */
#include "platform/render/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace velorun {

namespace {
constexpr float kNearlyVertical = 0.99f;
}

// Needs a current context. valid_ holds only if both framebuffers are complete, and framebuffer 0
// is left bound afterwards.
GlShadowMap::GlShadowMap(int size) : size_(size) {
    valid_ = makeTarget(map_, size_) && makeTarget(still_, size_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowMap::~GlShadowMap() {
    releaseTarget(map_);
    releaseTarget(still_);
}

bool GlShadowMap::makeTarget(Target& target, int size) {
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // No mipmaps exist, so the default mipmapped minifying filter would leave the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes sampler2DShadow lookups return a comparison: 1 where the fragment's depth is at most
    // the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.texture, 0);
    const GLenum none = GL_NONE;  // glDrawBuffer is desktop only
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlShadowMap::releaseTarget(Target& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
    target = {};
}

glm::mat4 GlShadowMap::fit(const glm::vec3& focus, float radius, const glm::vec3& lightDirection,
                           int mapSize) {
    // The direction points the way the light travels and must not be zero.
    glm::vec3 dir = glm::normalize(lightDirection);
    // A light almost parallel to Y would make lookAt's cross product collapse, so Z becomes up:
    // |dir.y| of 0.995 uses Z, 0.9 uses Y.
    glm::vec3 up = std::abs(dir.y) > kNearlyVertical ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
    const glm::vec3 c = glm::vec3(view * glm::vec4(focus, 1.0f));
    // Snapping moves the centre by up to about half a step per axis; this extra width keeps the
    // sphere inside the box.
    const float half = radius * (1.0f + 0.5f * kStepShare);
    const float texel = 2.0f * half / float(std::max(mapSize, 1));
    // A whole number of texels, so the box's texels fall on the same grid after a step.
    const float step = std::max(1.0f, std::round(radius * kStepShare / texel)) * texel;
    // With a step of 2, a coordinate of 5.3 snaps to 6 and stays there until the focus passes 7.
    const glm::vec3 centre = glm::round(c / step) * step;
    // The view looks down -z, hence the negated depths. The near plane is pulled towards the light
    // so casters outside the sphere still shadow it.
    glm::mat4 projection =
        glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                   -centre.z - half - kCasterMargin, -centre.z + half);
    return projection * view;
}

glm::mat4 GlShadowMap::textureMatrix(const glm::mat4& lightViewProjection) {
    // Scales first, then shifts: -1 becomes -0.5 and then 0, while 1 becomes 1.
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * lightViewProjection;
}

void GlShadowMap::beginStillLayer() {
    // Until keepStillLayer() is called, begin() clears the map instead of copying a half-drawn
    // layer.
    stillDrawn_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, still_.framebuffer);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::keepStillLayer(std::uint64_t signature) {
    stillSignature_ = signature;
    stillDrawn_ = true;
}

// A same-format, same-size depth blit is a plain copy in the driver: far cheaper than
// drawing the still casters again.
void GlShadowMap::begin(bool withStill) {
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so a mask left off by earlier drawing would keep old depths.
    glDepthMask(GL_TRUE);
    if (withStill && stillDrawn_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map_.framebuffer);
        glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        // The blit left separate read and draw bindings; this points both at the map for the
        // casters that follow.
        glBindFramebuffer(GL_FRAMEBUFFER, map_.framebuffer);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, map_.framebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace velorun
