#pragma once

#include <cstddef>
#include <string_view>

namespace velorun {

// UTF-8 decoding for text layout. Malformed bytes decode to U+FFFD one byte at
// a time, so bad text still shows something and never reads past the end.
class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at `pos`; advances `pos` past it. `pos` must be < size.
    static char32_t next(std::string_view text, std::size_t& pos);
};

}  // namespace velorun
