#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Screen.h"
#include "platform/render/GraphicsQuality.h"

namespace velorun {

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    std::optional<int> level;
    bool autopilot = false;
    bool fps = false;  // frame-time read-out
    std::optional<unsigned> seed;
    std::string dataDir;
    std::optional<double> seconds;
    std::string screenshot;
    bool report = false;
    std::optional<int> lang;
    // Distribution channel the desktop host reports (default "overseas", or "xiaomi" under
    // a Chinese system locale).
    std::string channel;
    // The desktop host's other answers: the age rating (default 8) and whether rewarded
    // videos are offered (default yes).
    std::optional<int> age;
    bool noReward = false;
    // Real seconds a video's sponsor card shows before it is confirmed (default 3).
    std::optional<double> videoSeconds;
    // A publisher reward window the desktop host opens on the menu (FreeReward, UnlockReward,
    // BikeReward).
    std::string rewardWindow;
    // Play the whole tour from the prologue with the autopilot (it implies --level 1), up to
    // and including level tourEnd.
    bool tour = false;
    int tourEnd = 22;
    // Graphics quality for this run; the profile's own choice (menu, Settings) is left as it is.
    std::optional<GraphicsQuality::Level> quality;
    // Draw with OpenGL ES 3.0 instead of desktop OpenGL 3.3 core.
    bool gles = false;
    // Play this recorded race back instead of riding (its level, seed and profile with it).
    std::string replay;
    // The window's size in pixels (default 1280x720), e.g. a phone's 2340x1080.
    std::optional<glm::ivec2> window;
    // Pixels of each edge the UI keeps clear of, as a phone's notch asks.
    SafeInsets safeArea;
};

// Parses argv; on a bad option or value, returns nullopt with a one-line
// message and the exit status to use (0 for --help, 2 for errors).
class LaunchOptionsParser {
  public:
    struct Result {
        std::optional<LaunchOptions> options;
        int exitCode = 0;
        std::string message;
    };
    static Result parse(int argc, const char* const* argv);
};

}  // namespace velorun
