/*
 * Turns a quality choice, stored as a number or given as a word, into the values the renderer
 * works with. fromNumber and parse produce a level, resolve replaces Auto using the renderer's
 * name and API, and settingsFor gives the numbers for the result. It keeps no state and makes no
 * GL calls, so the caller supplies the renderer's name.
 */
#include "platform/render/GraphicsQuality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string>

namespace velorun {

namespace {
// Greater than every finite distance, so it never wins when the smaller of two limits is taken.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
// The renderer's names of CPU rasterisers (Mesa's llvmpipe and softpipe, its old swrast,
// SwiftShader).
constexpr std::array<std::string_view, 5> kSoftwareNames = {"llvmpipe", "softpipe", "swrast",
                                                            "software rasterizer", "swiftshader"};
// The order must follow Level's numbers, because parse and name convert between index and level
// directly.
constexpr std::array<const char*, 4> kNames = {"auto", "low", "medium", "high"};

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

GraphicsQuality::Settings GraphicsQuality::settingsOf(Level level) {
    switch (level) {
        case Level::Low:
            return {.anisotropy = 1.0f,
                    .shadowMapSize = 1024,
                    .shadowDistance = 40.0f,
                    .drawDistance = 450.0f,
                    .shadowTaps = 1};
        case Level::Medium:
            return {.anisotropy = 2.0f,
                    .shadowMapSize = 2048,
                    .shadowDistance = 55.0f,
                    .drawDistance = 600.0f,
                    .shadowTaps = 4};
        // Auto is not resolved here; it simply gets High's values.
        case Level::Auto:
        case Level::High:
            break;
    }
    return {.anisotropy = 4.0f,
            .shadowMapSize = 2048,
            .shadowDistance = kUnlimited,
            .drawDistance = kUnlimited,
            .shadowTaps = 4};
}

GraphicsQuality::Settings GraphicsQuality::settingsFor(Level level, std::string_view glRenderer) {
    Settings s = settingsOf(level);
    // Only anisotropy is overridden: High on llvmpipe keeps its 2048 shadow map and unlimited
    // distances.
    if (isSoftwareRenderer(glRenderer)) s.anisotropy = 1.0f;
    return s;
}

bool GraphicsQuality::isSoftwareRenderer(std::string_view glRenderer) {
    // The known names are lower case and may stand anywhere in the string. An empty name matches
    // none and counts as hardware.
    const std::string name = lowered(glRenderer);
    return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                       [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

GraphicsQuality::Level GraphicsQuality::resolve(Level level, std::string_view glRenderer,
                                                bool openGlEs) {
    if (level != Level::Auto) return level;
    // Tested before the API, so a software renderer under OpenGL ES gets Low, not Medium.
    if (isSoftwareRenderer(glRenderer)) return Level::Low;
    return openGlEs ? Level::Medium : Level::High;
}

GraphicsQuality::Level GraphicsQuality::fromNumber(int number) {
    if (number < static_cast<int>(Level::Auto) || number > static_cast<int>(Level::High)) {
        return Level::Auto;
    }
    return static_cast<Level>(number);
}

// Ignores case but needs the whole word: "High" matches index 3 and gives Level::High, while "hi"
// gives nullopt.
std::optional<GraphicsQuality::Level> GraphicsQuality::parse(std::string_view name) {
    const std::string wanted = lowered(name);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (wanted == kNames[i]) return static_cast<Level>(i);
    }
    return std::nullopt;
}

const char* GraphicsQuality::name(Level level) {
    // Passing through fromNumber keeps the index inside the table: a Level cast from 7 is named
    // "auto".
    return kNames[static_cast<std::size_t>(fromNumber(static_cast<int>(level)))];
}

}  // namespace velorun
