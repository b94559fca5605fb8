#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace velorun {

// The value types of the level file. Each returns nullopt for text that is not of its type,
// so the reader can stop at the element that holds it.
class LevelValue {
  public:
    static constexpr char kZoneSeparator = '!';

    // Decimal integer with an optional sign; blanks around it are allowed.
    static std::optional<int> toInt(std::string_view text);
    // Decimal number with '.' as the point; blanks around it are allowed; finite only.
    static std::optional<float> toReal(std::string_view text);
    // One or more 1-based zone numbers separated by '!' ("1!3!4").
    static std::optional<std::vector<int>> toZoneList(std::string_view text);

    static std::string_view trim(std::string_view text);
};

}  // namespace velorun
