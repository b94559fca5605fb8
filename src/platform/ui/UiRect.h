#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPlacement.h"

namespace velorun {

class GameObject;
struct Screen;

// The rectangle of a widget, laid out inside its parent's rectangle (or the
// canvas): anchors are fractions of the parent's rectangle, the pivot is the
// fraction of this rectangle that sits at the anchored position, sizeDelta is
// the size beyond the anchors' span. All lengths in canvas reference units.
// The object's Transform contributes its local scale and z rotation (about
// the pivot); its position is not used.
class UiRect : public ComponentOf<UiRect> {
  public:
    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    void setAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setPivot(glm::vec2 v) { pivot_ = v; }
    void setAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    void setSizeDelta(glm::vec2 v) { sizeDelta_ = v; }
    void place(const UiPlacement& p);

    // Laid out against the current screen.
    UiLayout layout() const;
    // Size of the laid-out rectangle in reference units.
    glm::vec2 size() const { return layout().rectSize; }
    // The point in this rectangle's units (relative to the pivot, as the
    // layout's rectMin is) under a screen pixel; false when the rectangle is
    // scaled to nothing.
    bool screenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool contains(glm::vec2 screenPoint) const;

    // This rectangle inside a parent layout.
    UiLayout layoutIn(const UiLayout& parent) const;
    // The layout of any object: a Canvas covers the screen, a UiRect places
    // itself in the parent, anything else fills its parent's rectangle.
    static UiLayout layoutIn(const GameObject& object, const UiLayout& parent,
                             const Screen& screen);
    // Walks up to the canvas (or the screen) and down again.
    static UiLayout layoutOf(const GameObject& object, const Screen& screen);

  private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace velorun
