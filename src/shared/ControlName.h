#pragma once

#include <optional>
#include <string_view>

namespace velorun {

// Handlers that act on one item read it from the pressed control's name, split
// at '-': "Pay-3", "ImproveSpeed-2-500".
class ControlName {
  public:
    // The part at position i, or empty when there is none.
    static std::string_view part(std::string_view name, int i);
    // The part at position i read as a whole number; nullopt when missing or not a number.
    static std::optional<int> number(std::string_view name, int i);
};

}  // namespace velorun
