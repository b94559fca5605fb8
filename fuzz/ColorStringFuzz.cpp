// The kit colours come back from the profile as text anyone may have edited.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "shared/ColorString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto colour = velorun::ColorString::parse(text);
    if (colour) {
        // What parses writes back as the same colour.
        const auto again = velorun::ColorString::parse(
            velorun::ColorString::format(glm::u8vec3(colour->r, colour->g, colour->b)));
        if (!again || *again != *colour) std::abort();
    } else {
        (void)velorun::ColorString::errorText(text);
    }
    // Any four floats, NaN and infinities included, format as six digits.
    if (size >= 4 * sizeof(float)) {
        float channels[4];
        std::memcpy(channels, data, sizeof channels);
        const auto written = velorun::ColorString::format(
            glm::vec4(channels[0], channels[1], channels[2], channels[3]));
        if (!velorun::ColorString::parse(written)) std::abort();
    }
    return 0;
}
