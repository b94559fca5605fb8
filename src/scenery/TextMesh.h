#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace velorun {

class Material;
class Mesh;
class Texture;

// Text standing in the world: the lines (split at '\n') are painted in the block font into a
// texture of their own, shown on an upright quad facing -Z through the object's renderer
// (added when missing). Redrawn only when the text changes.
class TextMesh : public ComponentOf<TextMesh> {
  public:
    static constexpr int kPixelScale = 3;  // texture pixels per font pixel
    static constexpr int kPadding = 1;     // font pixels around the text
    static constexpr int kLineGap = 2;     // font pixels between lines

    float characterSize = 0.08f;  // world units per font pixel
    glm::vec4 color{1.0f};        // of the letters
    glm::vec4 background{0.0f};   // transparent: letters only

    TextMesh() = default;
    // A copy draws into a texture of its own.
    TextMesh(const TextMesh& other);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    void awake() override;
    void lateUpdate() override;
    // Paints the current text now.
    void rebuild();

  private:
    std::string text_;
    bool dirty_ = true;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Material> material_;
};

}  // namespace velorun
