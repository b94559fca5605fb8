#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/UiLayout.h"

namespace velorun {

struct Screen;

// The root of a widget tree drawn over the 3D view. Its rectangle is the
// screen's safe area (the whole screen unless insets keep it off a notch);
// lengths inside are reference units, scaled so that the reference
// resolution maps onto that area. Canvases draw in ascending sort
// order (ties in creation order); inside one, the tree draws in hierarchy
// order, children over their parents.
class Canvas : public ComponentOf<Canvas> {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // How ScaleWithScreenSize picks its factor when the screen's shape differs
    // from the reference: blend of the width and height ratios, or the smaller
    // (Expand: everything stays on screen) or larger (Shrink) of the two.
    enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

    static constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(glm::vec2 r);
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }
    MatchMode matchMode() const { return matchMode_; }
    void setMatchMode(MatchMode m) { matchMode_ = m; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);

    // Screen pixels per reference unit.
    float scaleFactor(const Screen& screen) const;
    // The canvas rectangle: from (0, 0) to the safe area's size in reference units, placed
    // at the safe area's lower-left corner.
    UiLayout layout(const Screen& screen) const;

    // The active, enabled canvases that are not inside another canvas, in
    // drawing order.
    static void collectRoots(const World& world, std::vector<Canvas*>& out);

  private:
    int sortOrder_ = 0;
    glm::vec2 referenceResolution_ = kReferenceResolution;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    MatchMode matchMode_ = MatchMode::MatchWidthOrHeight;
    float match_ = 0.5f;
};

}  // namespace velorun
