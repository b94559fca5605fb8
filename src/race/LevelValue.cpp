/*
 * Parses level file text strictly: a value is accepted when the whole trimmed text belongs to its
 * type, otherwise the result is nullopt. The zone list is built on the integer parser, so its
 * parts follow the same rules.
 */
#include "race/LevelValue.h"

#include <charconv>
#include <cmath>

namespace velorun {

namespace {
constexpr std::string_view kBlanks = " \t\r\n";

// from_chars takes no leading '+'; the file may carry one.
std::string_view withoutPlus(std::string_view text) {
    // A second sign keeps the plus in place, so "+-5" is refused by from_chars instead of being
    // read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}
}  // namespace

std::string_view LevelValue::trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::optional<int> LevelValue::toInt(std::string_view text) {
    const std::string_view digits = withoutPlus(trim(text));
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must reach the end of the text: "12a" stops at 'a' and is refused, as is a number
    // too large for int.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<float> LevelValue::toReal(std::string_view text) {
    const std::string_view digits = withoutPlus(trim(text));
    if (digits.empty()) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::fixed);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", which would otherwise get through. Exponents
    // already fail above, since the fixed format stops "1e3" at the 'e'.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> LevelValue::toZoneList(std::string_view text) {
    std::vector<int> zones;
    std::size_t begin = 0;
    while (true) {
        // For "1!3" the first pass takes "1" and moves begin to 2; the second finds no separator,
        // and substr cuts the oversized length to the remaining "3". An empty part, as in "1!" or
        // "1!!3", refuses the whole list.
        const std::size_t end = text.find(kZoneSeparator, begin);
        const auto zone = toInt(text.substr(begin, end - begin));
        if (!zone) return std::nullopt;
        zones.push_back(*zone);
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return zones;
}

}  // namespace velorun
