/*
 * Converts colours to and from hex text. The float overload of format ends in the byte one, and
 * parse and errorText share stripPrefixes, so an error shows the text that was judged.
 */
#include "shared/ColorString.h"

#include <cmath>
#include <cstdio>

namespace velorun {

namespace {
constexpr std::size_t kDigits = 6;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string ColorString::format(glm::u8vec3 rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", rgb.r, rgb.g, rgb.b);
    return buf;
}

std::string ColorString::format(const glm::vec4& color) {
    auto channel = [](float v) {
        // Clamping comes before the cast, so the byte cannot wrap: 0.5 gives 127.5, rounded to
        // 128, and 1.7 gives 255. NaN becomes 0, because fmax returns its other operand.
        return static_cast<std::uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f));
    };
    return format(glm::u8vec3(channel(color.r), channel(color.g), channel(color.b)));
}

std::string_view ColorString::stripPrefixes(std::string_view text) {
    if (text.starts_with("#")) text.remove_prefix(1);
    // Tested after '#' is removed, so "#0xFF8000" loses both prefixes, while "0x#FF8000" keeps its
    // '#' and fails the length test in parse.
    if (text.starts_with("0x")) text.remove_prefix(2);
    return text;
}

std::optional<glm::u8vec4> ColorString::parse(std::string_view text) {
    std::string_view digits = stripPrefixes(text);
    if (digits.size() != kDigits) return std::nullopt;
    int v[kDigits];
    for (std::size_t i = 0; i < kDigits; ++i) {
        v[i] = hexValue(digits[i]);
        if (v[i] < 0) return std::nullopt;
    }
    return glm::u8vec4(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], 255);
}

std::string ColorString::errorText(std::string_view text) {
    return std::string(stripPrefixes(text)) + " is not a valid color string.";
}

}  // namespace velorun
