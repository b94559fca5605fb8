#pragma once

#include <CLI/CLI.hpp>

namespace velorun {

// The checks every value of the command line passes before anything runs: numbers as a
// player types them, text without control characters, names from their lists, and a
// screenshot file that can be written.
class LaunchOptionChecks {
  public:
    // Decimal digits only: no sign, blanks, hexadecimal or empty value.
    static CLI::Validator digits();
    // A decimal number that is finite (no "nan" or "inf").
    static CLI::Validator finite();
    // Text that is not empty and holds no control character.
    static CLI::Validator text();
    // One of the publisher's reward windows.
    static CLI::Validator rewardWindow();
    // A file whose folder exists and can be written, and which is not a folder itself.
    static CLI::Validator writableFile();
    // A file that exists and is not a folder.
    static CLI::Validator readableFile();
    // A window size "WxH" in decimal digits, each side within the sizes a screen has.
    static CLI::Validator windowSize();
    // Safe-area insets "L,T,R,B" in pixels, decimal digits, none larger than a screen.
    static CLI::Validator safeArea();

    static constexpr int kMinWindowSide = 320;
    static constexpr int kMaxWindowSide = 8192;
    static constexpr int kMaxInset = 2048;
};

}  // namespace velorun
