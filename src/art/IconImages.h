#pragma once

#include <glm/glm.hpp>
#include <string>

#include "art/IconTexture.h"
#include "platform/ui/UiPlacement.h"

namespace velorun {

class GameObject;
class UiBuilder;
class UiButton;
class UiImage;

// Places the art kit's icons in interface trees.
class IconImages {
  public:
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    // An icon image (its shape kept) under `parent`; the colour tints it.
    static UiImage& image(UiBuilder& ui, std::string name, GameObject& parent,
                          IconTexture::Icon icon, const UiPlacement& place,
                          const glm::vec4& colour = kWhite);
    // The icon at the left end of a button; the label moves right to make room for it.
    static UiImage& onButton(UiBuilder& ui, UiButton& button, IconTexture::Icon icon, float size);
};

}  // namespace velorun
