#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace velorun {

class Texture;

// Writes widget shapes given in a widget's local units into a draw list in
// screen pixels, keeping every triangle counter-clockwise on screen so that
// mirrored widgets (negative scale) are not culled.
class UiGeometry {
  public:
    static glm::u8vec4 toBytes(const glm::vec4& color);

    static void quad(UiDrawList& list, const Texture* texture, const UiLayout& layout,
                     glm::vec2 localMin, glm::vec2 localMax, glm::vec2 uvMin, glm::vec2 uvMax,
                     glm::u8vec4 color);
    // A triangle list given in local units; the vertices' positions are
    // rewritten to screen pixels in place.
    static void triangles(UiDrawList& list, const Texture* texture, const UiLayout& layout,
                          UiDrawList::Vertex* vertices, std::size_t vertexCount,
                          std::uint32_t* indices, std::size_t indexCount);
};

}  // namespace velorun
