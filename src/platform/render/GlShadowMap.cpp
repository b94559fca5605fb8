#include "platform/render/GlShadowMap.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace velorun {

namespace {
constexpr float kNearlyVertical = 0.99f;
}

GlShadowMap::GlShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;  // glDrawBuffer is desktop only
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    valid_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

glm::mat4 GlShadowMap::fit(const glm::vec3& focus, float radius, const glm::vec3& lightDirection,
                           int mapSize) {
    glm::vec3 dir = glm::normalize(lightDirection);
    glm::vec3 up = std::abs(dir.y) > kNearlyVertical ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 c = glm::vec3(view * glm::vec4(focus, 1.0f));
    const float texel = 2.0f * radius / float(mapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    glm::mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                      -c.z - radius - kCasterMargin, -c.z + radius);
    return projection * view;
}

glm::mat4 GlShadowMap::textureMatrix(const glm::mat4& lightViewProjection) {
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * lightViewProjection;
}

void GlShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace velorun
