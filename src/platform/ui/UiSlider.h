#pragma once

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace velorun {

class UiRect;
class GameObject;

// A value between min and max shown by a fill rectangle (stretched from the
// start side to the value) and a handle rectangle (at the value). Pressing
// sets the value under the pointer and dragging follows it; pressing on the
// handle keeps the grab offset. Used as a progress bar when not interactable.
class UiSlider : public ComponentOf<UiSlider, UiSelectable> {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Keeps the value inside (and notifies when that moves it).
    void setRange(float min, float max);
    float value() const { return value_; }
    // Clamped (and rounded with whole numbers); notifies when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    void setFillRect(const UiRect* rect);
    void setHandleRect(const UiRect* rect);
    UiRect* fillRect() const;
    UiRect* handleRect() const;

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    // Moves the fill and handle rectangles to the value.
    void updateVisuals();

    void pointerDown(glm::vec2 screenPoint) override;
    void pointerDrag(glm::vec2 screenPoint) override;
    void remap(const CloneMap& map) override;
    void onEnable() override;

  private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    bool horizontal() const;
    bool reversed() const;
    // The rectangle the pointer moves over: the handle's parent, else the fill's, else ours.
    const GameObject& dragArea() const;
    // Position along the drag area (0..1 in value direction) of a screen point.
    bool pointerFraction(glm::vec2 screenPoint, float& t) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Handle fillRect_;
    Handle handleRect_;
    float grabOffset_ = 0.0f;  // fraction between the pointer and the handle's centre
    UiEvent<float> onValueChanged_;
};

}  // namespace velorun
