#pragma once

#include <glm/glm.hpp>

namespace velorun {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse) on the screen; positions in pixels, origin at the
// bottom-left corner.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace velorun
