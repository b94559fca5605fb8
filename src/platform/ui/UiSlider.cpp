/*
 * Holds a number in a range and shows it through the anchors of the fill and handle rectangles.
 * Value changes meet in set, which clamps, stores, moves the rectangles and then notifies. A press
 * or drag becomes a fraction of the drag area in pointerFraction, and goes on through
 * setNormalizedValue to set.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UiRect.h"

namespace velorun {

void UiSlider::setRange(float min, float max) {
    // One bad bound rejects the whole call. A min above max is accepted: clampValue sorts the two,
    // and the fraction still runs from min to max.
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    min_ = min;
    max_ = max;
    set(value_, true);
}

float UiSlider::clampValue(float v) const {
    // NaN passes through std::clamp and never equals value_, so it would be stored and notify each
    // time.
    if (std::isnan(v)) v = min_;
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void UiSlider::set(float v, bool notify) {
    v = clampValue(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, since a new range moves the fraction: 5 in 0..10 sits
    // at 0.5, in 0..20 at 0.25. Listeners run afterwards and find the rectangles already moved.
    updateVisuals();
    if (changed && notify) onValueChanged_.invoke(world(), value_);
}

void UiSlider::setValue(float v) {
    set(v, true);
}

void UiSlider::setValueWithoutNotify(float v) {
    set(v, false);
}

float UiSlider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void UiSlider::setNormalizedValue(float t) {
    setValue(std::lerp(min_, max_, std::clamp(t, 0.0f, 1.0f)));
}

void UiSlider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

void UiSlider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void UiSlider::setFillRect(const UiRect* rect) {
    fillRect_ = rect ? rect->handle() : Handle{};
    updateVisuals();
}

void UiSlider::setHandleRect(const UiRect* rect) {
    handleRect_ = rect ? rect->handle() : Handle{};
    updateVisuals();
}

UiRect* UiSlider::fillRect() const {
    return dynamic_cast<UiRect*>(world().resolveComponent(fillRect_));
}

UiRect* UiSlider::handleRect() const {
    return dynamic_cast<UiRect*>(world().resolveComponent(handleRect_));
}

bool UiSlider::horizontal() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
}

bool UiSlider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void UiSlider::updateVisuals() {
    const int axis = horizontal() ? 0 : 1;
    const float t = normalizedValue();
    if (UiRect* fill = fillRect()) {
        glm::vec2 lo(0.0f);
        glm::vec2 hi(1.0f);
        // The fill stays attached to the start side: at t = 0.3 it spans 0..0.3, or 0.7..1 when
        // reversed.
        if (reversed()) {
            lo[axis] = 1.0f - t;
        } else {
            hi[axis] = t;
        }
        fill->setAnchors(lo, hi);
    }
    if (UiRect* handle = handleRect()) {
        glm::vec2 lo(0.0f);
        glm::vec2 hi(1.0f);
        lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
        handle->setAnchors(lo, hi);
    }
}

// Anchors are fractions of the parent's rectangle, so measuring the pointer there gives fractions
// that match them.
const GameObject& UiSlider::dragArea() const {
    for (const UiRect* r : {handleRect(), fillRect()}) {
        if (r && r->transform().parent()) return r->transform().parent()->gameObject();
    }
    return gameObject();
}

bool UiSlider::pointerFraction(glm::vec2 screenPoint, float& t) const {
    const UiLayout area = UiRect::layoutOf(dragArea(), engine().screen());
    glm::vec2 local;
    if (!area.toLocal(screenPoint, local)) return false;
    const int axis = horizontal() ? 0 : 1;
    if (area.rectSize[axis] <= 0.0f) return false;
    t = (local[axis] - area.rectMin[axis]) / area.rectSize[axis];
    if (reversed()) t = 1.0f - t;
    return true;
}

void UiSlider::pointerDown(glm::vec2 screenPoint) {
    UiSelectable::pointerDown(screenPoint);
    grabOffset_ = 0.0f;
    const UiRect* handle = handleRect();
    float t = 0.0f;
    if (handle && handle->contains(screenPoint) && pointerFraction(screenPoint, t)) {
        // With the value at 0.5, a grab at 0.53 stores 0.03, and a drag to 0.73 then sets 0.7.
        grabOffset_ = t - normalizedValue();  // grabbed the handle: do not jump
        return;
    }
    pointerDrag(screenPoint);
}

void UiSlider::pointerDrag(glm::vec2 screenPoint) {
    float t = 0.0f;
    // Presses off the handle also come through here, so this check covers both.
    if (!usable() || !pointerFraction(screenPoint, t)) return;
    setNormalizedValue(t - grabOffset_);
}

void UiSlider::remap(const CloneMap& map) {
    UiSelectable::remap(map);
    fillRect_ = remapped(map, fillRect_);
    handleRect_ = remapped(map, handleRect_);
    onValueChanged_.remap(world(), map);
}

void UiSlider::onEnable() {
    UiSelectable::onEnable();
    updateVisuals();
}

}  // namespace velorun
