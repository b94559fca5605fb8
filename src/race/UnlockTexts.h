#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velorun {

// The unlock offer's lines by language index (0 English ... 8 Chinese). A language outside
// the table has no line: the offer keeps what it showed before.
class UnlockTexts {
  public:
    // Which button opened the offer: the Chinese video line differs between the two.
    enum class Opener { NextLevel, NextLevels };

    // "YOU NEED 300 TOKEN TO UNLOCK THIS LEVEL." and its translations.
    static std::optional<std::string> shortage(int lang, int price);
    // "UNLOCK NEXT LEVEL FOR 300 TOKENS?" and its translations.
    static std::optional<std::string> offer(int lang, int price);
    // "OR WATCH AN AD AND UNLOCK IT FOR FREE" and its translations.
    static std::optional<std::string_view> video(int lang, Opener opener);
};

}  // namespace velorun
