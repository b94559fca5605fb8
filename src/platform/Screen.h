#pragma once

#include <algorithm>

namespace velorun {

// How far the UI keeps off each edge of the screen, in pixels: a notch, rounded corners or a
// camera hole take that much of a phone's display.
struct SafeInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The drawable size in pixels (the canvas scales its 1280x720 reference to it) and the part of
// it the UI may use.
struct Screen {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    SafeInsets safeArea{};
    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
    // The safe area's size; at least a pixel each way, whatever the insets.
    int safeWidth() const { return std::max(1, width - safeArea.left - safeArea.right); }
    int safeHeight() const { return std::max(1, height - safeArea.top - safeArea.bottom); }
};

}  // namespace velorun
