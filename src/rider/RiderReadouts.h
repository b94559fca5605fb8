#pragma once

#include <string_view>

namespace velorun {

class UiText;

// The rider's on-screen read-outs: the gradient with its climb icon, and the speed.
class RiderReadouts {
  public:
    // The gradient text and, when it changes side, the icon next to it.
    static void showSlope(UiText* angleText, float adjustedAngle);
    static void showSpeed(UiText* speedTxt, float speed);
    // Sets the text only when it differs, so an unchanged label does not relayout.
    static void setText(UiText* widget, std::string_view value);
};

}  // namespace velorun
