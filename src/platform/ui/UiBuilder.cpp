/*
 * Assembles widgets as small trees of game objects and hands back the component that scene code
 * goes on to configure. Widgets start in child(), which creates the object and places its UiRect;
 * the look and the control are added on top. Compound widgets reuse the simple ones: panel() is an
 * image() with an empty sprite, and button(), slider() and toggle() build their parts from
 * panel(), node() and text(). The builder keeps only a pointer to the world, so that world must
 * outlive it.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace velorun {

namespace {
constexpr float kHandleWidth = 24.0f;
constexpr float kCheckInset = 6.0f;
constexpr float kLabelGap = 12.0f;
}  // namespace

GameObject& UiBuilder::child(std::string name, GameObject& parent, const UiPlacement& place) {
    GameObject& o = world_->createObject(std::move(name), &parent);
    o.addComponent<UiRect>().place(place);
    return o;
}

// Does not go through child(), because a canvas may have no parent and takes no placement.
Canvas& UiBuilder::canvas(std::string name, int sortOrder, GameObject* parent) {
    GameObject& o = world_->createObject(std::move(name), parent);
    Canvas& c = o.addComponent<Canvas>();
    c.setSortOrder(sortOrder);
    return c;
}

// Safe to call repeatedly: a second call finds the event system made by the first instead of
// adding another.
EventSystem& UiBuilder::eventSystem() {
    if (EventSystem* existing = EventSystem::find(*world_)) return *existing;
    return world_->createObject("EventSystem").addComponent<EventSystem>();
}

UiRect& UiBuilder::node(std::string name, GameObject& parent, const UiPlacement& place) {
    // child() has already added the UiRect, so the lookup finds it.
    return *child(std::move(name), parent, place).getComponent<UiRect>();
}

UiImage& UiBuilder::panel(std::string name, GameObject& parent, const UiPlacement& place,
                          const glm::vec4& color) {
    return image(std::move(name), parent, place, UiSprite{}, color);
}

UiImage& UiBuilder::image(std::string name, GameObject& parent, const UiPlacement& place,
                          UiSprite sprite, const glm::vec4& color) {
    UiImage& img = child(std::move(name), parent, place).addComponent<UiImage>();
    img.setSprite(std::move(sprite));
    img.setColor(color);
    return img;
}

UiText& UiBuilder::text(std::string name, GameObject& parent, const UiPlacement& place,
                        std::string_view text, int fontSize, UiAlignment alignment,
                        const glm::vec4& color) {
    UiText& t = child(std::move(name), parent, place).addComponent<UiText>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setAlignment(alignment);
    t.setColor(color);
    return t;
}

UiButton& UiBuilder::button(std::string name, GameObject& parent, const UiPlacement& place,
                            std::string_view label, const glm::vec4& color) {
    // The image and the UiButton share one object, so no target graphic is set here, unlike in
    // slider() and toggle(), whose images sit on child objects.
    UiImage& look = panel(std::move(name), parent, place, color);
    GameObject& o = look.gameObject();
    if (!label.empty()) {
        UiText& t = text("Text", o, UiPlacement::fill(), label, kLabelSize,
                         UiAlignment::MiddleCenter, kLabelColor);
        // The label covers the whole button; taking it out of raycasts leaves the button's own
        // image as the target.
        t.setRaycastTarget(false);
    }
    return o.addComponent<UiButton>();
}

UiSlider& UiBuilder::slider(std::string name, GameObject& parent, const UiPlacement& place,
                            float min, float max, float value) {
    GameObject& o = child(std::move(name), parent, place);
    panel("Background", o, UiPlacement::fill(), kTrackColor);
    GameObject& fillArea = node("Fill Area", o, UiPlacement::fill()).gameObject();
    UiImage& fill = panel("Fill", fillArea, UiPlacement::fill(), kFillColor);
    fill.setRaycastTarget(false);
    // The area is inset by half a handle, 12 units, at both ends: a slider 300 wide leaves 276. A
    // handle 24 wide centred on either end of the area then still lies within the track.
    GameObject& slideArea =
        node("Handle Slide Area", o, UiPlacement::stretch(kHandleWidth / 2, 0, kHandleWidth / 2, 0))
            .gameObject();
    UiPlacement handlePlace = UiPlacement::fill();
    handlePlace.sizeDelta = {kHandleWidth, 0.0f};
    UiImage& handle = panel("Handle", slideArea, handlePlace, kWhite);

    // The control is added after its parts because it needs pointers to them. The range is set
    // before the value, so the value is applied to the slider's own range and not to a default
    // one.
    UiSlider& s = o.addComponent<UiSlider>();
    s.setTargetGraphic(&handle);
    s.setFillRect(fill.gameObject().getComponent<UiRect>());
    s.setHandleRect(handle.gameObject().getComponent<UiRect>());
    s.setRange(min, max);
    s.setValueWithoutNotify(value);
    return s;
}

UiToggle& UiBuilder::toggle(std::string name, GameObject& parent, const UiPlacement& place,
                            std::string_view label, bool isOn) {
    GameObject& o = child(std::move(name), parent, place);
    // The box is a square as high as the widget, read from sizeDelta.y, so the placement must
    // carry its height there. With a height of 40 the box is 40 by 40, the checkmark inset by 6 is
    // 28 by 28, and the label starts at 40 + 12 = 52.
    const float side = place.sizeDelta.y;
    UiImage& box =
        panel("Background", o, UiPlacement::at(UiAlignment::MiddleLeft, {0, 0}, {side, side}),
              kButtonColor);
    UiImage& check =
        panel("Checkmark", box.gameObject(),
              UiPlacement::stretch(kCheckInset, kCheckInset, kCheckInset, kCheckInset), kFillColor);
    // The checkmark lies over the box, which is the toggle's target graphic and should receive the
    // pointer.
    check.setRaycastTarget(false);
    if (!label.empty()) {
        text("Label", o, UiPlacement::stretch(side + kLabelGap, 0, 0, 0), label, kLabelSize,
             UiAlignment::MiddleLeft, kWhite);
    }
    UiToggle& t = o.addComponent<UiToggle>();
    t.setTargetGraphic(&box);
    t.setGraphic(&check);
    t.setIsOnWithoutNotify(isOn);
    // Comes last, once both graphics and the initial state are set.
    t.applyTransition();
    return t;
}

}  // namespace velorun
