#pragma once

#include <glm/glm.hpp>

namespace velorun {

// Where a widget's rectangle lies on the screen: the rectangle in the widget's
// own units (relative to its pivot, in canvas reference units) and the 2D
// affine map from those units to screen pixels (origin bottom-left). The map
// carries the canvas scale and the object's own scale and z rotation.
struct UiLayout {
    glm::vec2 rectMin{0.0f};
    glm::vec2 rectSize{0.0f};
    glm::vec2 origin{0.0f};       // screen position of the pivot
    glm::vec2 axisX{1.0f, 0.0f};  // screen pixels per local unit along x
    glm::vec2 axisY{0.0f, 1.0f};  // screen pixels per local unit along y
    float canvasScale = 1.0f;     // pixels per reference unit, without object scale

    glm::vec2 rectMax() const { return rectMin + rectSize; }
    glm::vec2 toScreen(glm::vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // False when the map cannot be inverted (a zero scale).
    bool toLocal(glm::vec2 screen, glm::vec2& local) const;
    bool contains(glm::vec2 screen) const;
    // True when the map is a plain positive scale plus translation.
    bool axisAligned() const;
    // Screen-space bounds of the rectangle.
    void screenBounds(glm::vec2& min, glm::vec2& max) const;
};

}  // namespace velorun
