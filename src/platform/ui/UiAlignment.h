#pragma once

#include <glm/glm.hpp>

namespace velorun {

// The nine anchor points of a rectangle, used for text alignment and for
// placing widgets.
enum class UiAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The point of the unit square an alignment names, (0, 0) bottom-left.
inline glm::vec2 alignmentPoint(UiAlignment a) {
    const int i = static_cast<int>(a);
    const int column = i % 3;
    const int row = i / 3;
    return {0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
}

}  // namespace velorun
