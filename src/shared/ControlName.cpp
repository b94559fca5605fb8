/*
 * Cuts one dash-separated part out of a control's name, and reads such a part as an int. The view
 * returned by part points into the caller's characters and lasts no longer than they do.
 */
#include "shared/ControlName.h"

#include <charconv>

namespace velorun {

std::string_view ControlName::part(std::string_view name, int i) {
    if (i < 0) return {};
    std::size_t start = 0;
    for (int k = 0; k < i; ++k) {
        std::size_t dash = name.find('-', start);
        if (dash == std::string_view::npos) return {};
        start = dash + 1;
    }
    std::size_t end = name.find('-', start);
    return name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<int> ControlName::number(std::string_view name, int i) {
    std::string_view p = part(name, i);
    if (p.empty()) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
    // The whole part must be digits, with an optional minus sign: "3a" stops early and is refused,
    // and a value too large for int sets ec.
    if (ec != std::errc() || ptr != p.data() + p.size()) return std::nullopt;
    return value;
}

}  // namespace velorun
