#pragma once

#include <string>
#include <string_view>

namespace velorun {

// Every key of the player profile, its kind given in the comment.
struct ProfileKeys {
    static constexpr std::string_view Gold = "Gold";            // int, tokens
    static constexpr std::string_view Levels = "Levels";        // text, 22 level states
    static constexpr std::string_view Cups = "Cups";            // text, 22 cup flags
    static constexpr std::string_view Bikes = "Bikes";          // text, 5 ownership chars
    static constexpr std::string_view Speed = "Speed";          // text, 5 upgrade digits
    static constexpr std::string_view Accel = "Accel";          // text, 5 upgrade digits
    static constexpr std::string_view Turn = "Turn";            // text, 5 upgrade digits
    static constexpr std::string_view Control = "Control";      // int, 0 buttons, 1 tilt
    static constexpr std::string_view Sound = "Sound";          // int, 1 on, 0 muted
    static constexpr std::string_view Lang = "Lang";            // int, language index
    static constexpr std::string_view OverlayLang = "lang";     // text, "zh" or "en"
    static constexpr std::string_view Score = "Score";          // int, reserved
    static constexpr std::string_view AdControl = "AdControl";  // int, launches since a video
    static constexpr std::string_view MaxMeters = "MaxMeters";  // int
    static constexpr std::string_view MaxAccelMeters = "MaxAccelMeters";  // int
    static constexpr std::string_view TotalMeters = "TotalMeters";        // int
    static constexpr std::string_view MaxTime = "MaxTime";                // float
    static constexpr std::string_view MaxAccelTime = "MaxAccelTime";      // float
    static constexpr std::string_view TotalTime = "TotalTime";            // float
    static constexpr std::string_view M1 =
        "M1";  // text, jersey colour 1 (also the first-run marker)
    static constexpr std::string_view M2 = "M2";                       // text, jersey colour 2
    static constexpr std::string_view C1 = "C1";                       // text, shorts colour 1
    static constexpr std::string_view C2 = "C2";                       // text, shorts colour 2
    static constexpr std::string_view TipoMaillot = "TipoMaillot";     // int, jersey pattern 1-10
    static constexpr std::string_view TipoCulote = "TipoCulote";       // int, shorts pattern 1-7
    static constexpr std::string_view Music = "music";                 // int, overlay music switch
    static constexpr std::string_view UnlockLevel = "UnlockLevel";     // int
    static constexpr std::string_view CurrentLevel = "Current_Level";  // int
    static constexpr std::string_view ScreenShotNumber = "screenShotNumber";  // int
    static constexpr std::string_view Quality = "Quality";  // int, 0 auto, 1 low, 2 medium, 3 high
    static constexpr std::string_view Ghosts = "Ghosts";    // int, 1 best runs ride along, 0 off

    // Publisher flags: "levels" + level index, "BuyBtn" + bike number (int).
    static std::string levelFlag(int levelIndex) { return "levels" + std::to_string(levelIndex); }
    static std::string bikeFlag(int n) { return "BuyBtn" + std::to_string(n); }
};

}  // namespace velorun
