#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace velorun {

// Shared surface description: renderers point at one Material, so changing its
// colour repaints every user (a per-object copy is made explicitly).
class Material {
  public:
    enum class Shading { Lit, Unlit, Transparent };

    Material() = default;
    explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f))
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }
    // Tiling of the main texture's uv.
    const glm::vec2& textureScale() const { return textureScale_; }
    void setTextureScale(const glm::vec2& s) { textureScale_ = s; }
    Shading shading() const { return shading_; }
    void setShading(Shading s) { shading_ = s; }
    // Thin sheets (flags, leaves, billboards seen from behind) show both faces.
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool d) { doubleSided_ = d; }

    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }

  private:
    std::string name_;
    glm::vec4 color_{1.0f};
    std::shared_ptr<Texture> mainTexture_;
    glm::vec2 textureScale_{1.0f};
    Shading shading_ = Shading::Lit;
    bool doubleSided_ = false;
};

}  // namespace velorun
