#pragma once

#include <glm/glm.hpp>

#include "platform/ui/UiAlignment.h"

namespace velorun {

// The layout values of a UiRect in one piece, so scene code can place a widget
// in one line.
struct UiPlacement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Fills the parent completely.
    static UiPlacement fill() { return stretch(0.0f, 0.0f, 0.0f, 0.0f); }
    // Fills the parent less the given margins (reference units).
    static UiPlacement stretch(float left, float bottom, float right, float top) {
        UiPlacement p;
        p.anchorMin = {0.0f, 0.0f};
        p.anchorMax = {1.0f, 1.0f};
        p.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
        p.sizeDelta = {-(left + right), -(bottom + top)};
        return p;
    }
    // A fixed size whose pivot sits at `position` from the anchor point; the
    // pivot is the same point of the widget, so UpperLeft keeps a widget in the
    // parent's upper-left corner.
    static UiPlacement at(UiAlignment anchor, glm::vec2 position, glm::vec2 size) {
        UiPlacement p;
        p.anchorMin = p.anchorMax = p.pivot = alignmentPoint(anchor);
        p.anchoredPosition = position;
        p.sizeDelta = size;
        return p;
    }
    // A fixed size centred on the parent's centre plus `position`.
    static UiPlacement centered(glm::vec2 position, glm::vec2 size) {
        return at(UiAlignment::MiddleCenter, position, size);
    }
};

}  // namespace velorun
