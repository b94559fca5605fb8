/*
 * Computes where an object's rectangle lies on the screen from its anchors, pivot, size and
 * transform. Each layout builds on the parent's, starting at the nearest canvas, or at the bare
 * screen if there is none. Layouts are worked out anew on each call, so a changed placement shows
 * in the next query, and each query costs a climb up the tree.
 */
#include "platform/ui/UiRect.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace velorun {

namespace {

// Fills the parent: the layout of objects in a UI tree that carry no UiRect.
const UiPlacement kFillParent = UiPlacement::fill();

UiLayout placeIn(const UiPlacement& p, const Transform& transform, const UiLayout& parent) {
    const glm::vec2 anchorLow = parent.rectMin + p.anchorMin * parent.rectSize;
    const glm::vec2 anchorHigh = parent.rectMin + p.anchorMax * parent.rectSize;
    const glm::vec2 span = anchorHigh - anchorLow;

    UiLayout out;
    // With equal anchors the span is zero and sizeDelta is the size itself; with spread anchors it
    // is added to the span. In a parent 800 wide, margins of 30 left and 10 right give 800 - 40 =
    // 760.
    out.rectSize = span + p.sizeDelta;
    // Local coordinates have the pivot at zero, so a centred pivot puts the left edge of that 760
    // at -380.
    out.rectMin = -p.pivot * out.rectSize;
    out.canvasScale = parent.canvasScale;

    // In the same example the pivot lands at 400 + 10 = 410 from the parent's left edge, and 410 -
    // 380 gives back the margin of 30.
    const glm::vec2 pivotInParent = anchorLow + span * p.pivot + p.anchoredPosition;
    out.origin = parent.toScreen(pivotInParent);

    // Own scale and z rotation, applied about the pivot.
    const glm::vec3 scale = transform.localScale();
    const glm::vec3 turnedX = transform.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // Tilting about x or y can shorten the projected axis. Normalising keeps only its direction,
    // and an axis pointing straight out of the screen counts as unrotated.
    glm::vec2 cosSin(turnedX.x, turnedX.y);
    const float len = glm::length(cosSin);
    cosSin = len > 0.0f ? cosSin / len : glm::vec2(1.0f, 0.0f);
    const glm::vec2 localX = glm::vec2(cosSin.x, cosSin.y) * scale.x;
    const glm::vec2 localY = glm::vec2(-cosSin.y, cosSin.x) * scale.y;
    // The object's axes are given in parent units, so passing them through the parent's axes
    // accumulates scale and rotation down the tree.
    out.axisX = parent.axisX * localX.x + parent.axisY * localX.y;
    out.axisY = parent.axisX * localY.x + parent.axisY * localY.y;
    return out;
}

UiLayout screenLayout(const Screen& screen) {
    UiLayout out;
    out.rectSize = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    return out;
}

}  // namespace

void UiRect::place(const UiPlacement& p) {
    anchorMin_ = p.anchorMin;
    anchorMax_ = p.anchorMax;
    pivot_ = p.pivot;
    anchoredPosition_ = p.anchoredPosition;
    sizeDelta_ = p.sizeDelta;
}

UiLayout UiRect::layoutIn(const UiLayout& parent) const {
    UiPlacement p;
    p.anchorMin = anchorMin_;
    p.anchorMax = anchorMax_;
    p.pivot = pivot_;
    p.anchoredPosition = anchoredPosition_;
    p.sizeDelta = sizeDelta_;
    return placeIn(p, transform(), parent);
}

UiLayout UiRect::layoutIn(const GameObject& object, const UiLayout& parent, const Screen& screen) {
    // A canvas sets its own layout, so the parent's is ignored, and a canvas takes precedence over
    // a UiRect on the same object.
    if (const Canvas* canvas = object.getComponent<Canvas>()) return canvas->layout(screen);
    if (const UiRect* rect = object.getComponent<UiRect>()) return rect->layoutIn(parent);
    return placeIn(kFillParent, object.transform(), parent);
}

UiLayout UiRect::layoutOf(const GameObject& object, const Screen& screen) {
    // Checked before the climb, so the recursion ends at the nearest canvas.
    if (const Canvas* canvas = object.getComponent<Canvas>()) return canvas->layout(screen);
    const Transform* parent = object.transform().parent();
    const UiLayout parentLayout =
        parent ? layoutOf(parent->gameObject(), screen) : screenLayout(screen);
    return layoutIn(object, parentLayout, screen);
}

UiLayout UiRect::layout() const {
    return layoutOf(gameObject(), engine().screen());
}

bool UiRect::screenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    // The result is relative to the pivot; on false, localPoint is unchanged.
    return layout().toLocal(screenPoint, localPoint);
}

bool UiRect::contains(glm::vec2 screenPoint) const {
    return layout().contains(screenPoint);
}

}  // namespace velorun
