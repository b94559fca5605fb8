#pragma once

namespace velorun {

// The drawable size in pixels (the canvas scales its 1280x720 reference to it).
struct Screen {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace velorun
