#pragma once

#include <string>

namespace velorun {

// Numbers as the screens show them: whole numbers without separators, times
// with one decimal.
class TextFormat {
  public:
    static std::string whole(long long value);
    static std::string oneDecimal(double value);
};

}  // namespace velorun
