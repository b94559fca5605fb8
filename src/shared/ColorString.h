#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace velorun {

// Colours stored as six upper-case hex digits RRGGBB. Reading accepts a leading
// "#" and then a leading "0x" and any letter case.
class ColorString {
  public:
    static std::string format(glm::u8vec3 rgb);
    static std::string format(const glm::vec4& color);
    // The colour with alpha 255, or nullopt for anything that is not six hex digits.
    static std::optional<glm::u8vec4> parse(std::string_view text);
    // The error a bad string raises: "<text after the prefixes> is not a valid color string."
    static std::string errorText(std::string_view text);
    static glm::vec4 toVec4(glm::u8vec4 c) { return glm::vec4(c) / 255.0f; }

  private:
    static std::string_view stripPrefixes(std::string_view text);
};

}  // namespace velorun
