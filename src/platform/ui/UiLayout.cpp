/*
 * Inverts and tests the affine map from a widget's units to the screen. Hit tests bring the screen
 * point into local units, so rotated and mirrored widgets need only a plain rectangle check.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace velorun {

namespace {
constexpr float kDegenerateDeterminant = 1e-12f;
}

bool UiLayout::toLocal(glm::vec2 screen, glm::vec2& local) const {
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    // A collapsed widget covers no area, so it contains no point; local is left unwritten.
    if (std::abs(det) < kDegenerateDeterminant) return false;
    const glm::vec2 d = screen - origin;
    local.x = (d.x * axisY.y - d.y * axisY.x) / det;
    local.y = (axisX.x * d.y - axisX.y * d.x) / det;
    return true;
}

bool UiLayout::contains(glm::vec2 screen) const {
    glm::vec2 local;
    if (!toLocal(screen, local)) return false;
    const glm::vec2 max = rectMax();
    // Edges count as inside, so a point on a shared edge hits both neighbours.
    return local.x >= rectMin.x && local.x <= max.x && local.y >= rectMin.y && local.y <= max.y;
}

bool UiLayout::axisAligned() const {
    return axisX.y == 0.0f && axisY.x == 0.0f && axisX.x > 0.0f && axisY.y > 0.0f;
}

void UiLayout::screenBounds(glm::vec2& min, glm::vec2& max) const {
    const glm::vec2 corners[] = {toScreen(rectMin), toScreen({rectMax().x, rectMin.y}),
                                 toScreen(rectMax()), toScreen({rectMin.x, rectMax().y})};
    // Starting from a real corner keeps the origin out of the bounds.
    min = max = corners[0];
    for (const glm::vec2& c : corners) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
}

}  // namespace velorun
