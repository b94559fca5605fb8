#pragma once

#include <optional>
#include <string_view>

namespace velorun {

// How much the renderer spends on a frame. Auto picks a level from the GL renderer's name:
// a software rasteriser gets Low (it runs every texel fetch and fragment on the CPU), an
// OpenGL ES context (a phone's GPU budget) at most Medium.
class GraphicsQuality {
  public:
    // Stored as these numbers; anything else reads as Auto.
    enum class Level { Auto = 0, Low = 1, Medium = 2, High = 3 };
    struct Settings {
        float anisotropy;      // most texture samples along a slanted view, 1 = none
        int shadowMapSize;     // texels along a side of the sun's depth map
        float shadowDistance;  // metres of shadows in front of the camera, at most
        float drawDistance;    // nothing farther is drawn; the fog closes in before it
        int shadowTaps;        // shadow-map samples per lit fragment: 4 (softer edges) or 1
    };

    static Settings settingsOf(Level level);
    // The level's settings on the named renderer: a software rasteriser filters without
    // anisotropy at every level (it emulates each anisotropic fetch with a loop of samples,
    // ten times the cost of the whole frame's other texturing).
    static Settings settingsFor(Level level, std::string_view glRenderer);
    // Auto becomes a level for the named renderer (GL_RENDERER) and API; other levels stay.
    static Level resolve(Level level, std::string_view glRenderer, bool openGlEs = false);
    static bool isSoftwareRenderer(std::string_view glRenderer);
    static Level fromNumber(int number);
    // "auto", "low", "medium", "high".
    static std::optional<Level> parse(std::string_view name);
    static const char* name(Level level);
};

}  // namespace velorun
