/*
 * Keeps an on/off value in step with its checkmark, its group and its listeners. Both setters and
 * the click end in set, which updates the state and look, lets the group turn the others off, and
 * then notifies.
 */
#include "platform/ui/UiToggle.h"

#include "platform/World.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiToggleGroup.h"

namespace velorun {

void UiToggle::set(bool on, bool notify) {
    // Stops repeat notifications when nothing changes.
    if (on == isOn_) return;
    isOn_ = on;
    applyTransition();
    if (on) {
        // The group uses setIsOn on the others, so their listeners run before this one's, even
        // when this toggle changes without notifying.
        if (UiToggleGroup* g = group()) g->turnedOn(*this);
    }
    if (notify) onValueChanged_.invoke(world(), isOn_);
}

void UiToggle::setIsOn(bool on) {
    set(on, true);
}

void UiToggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void UiToggle::setGraphic(const UiGraphic* checkmark) {
    graphic_ = checkmark ? checkmark->handle() : Handle{};
    applyTransition();
}

UiGraphic* UiToggle::graphic() const {
    return dynamic_cast<UiGraphic*>(world().resolveComponent(graphic_));
}

void UiToggle::setGroup(const UiToggleGroup* group) {
    group_ = group ? group->handle() : Handle{};
    // A toggle that is already on takes over the group it joins. The parameter hides the method,
    // hence this->.
    if (isOn_ && group) this->group()->turnedOn(*this);
}

UiToggleGroup* UiToggle::group() const {
    return dynamic_cast<UiToggleGroup*>(world().resolveComponent(group_));
}

void UiToggle::pointerClick() {
    if (!usable()) return;
    const UiToggleGroup* g = group();
    if (isOn_ && g && !g->allowSwitchOff()) return;  // a group keeps one on
    setIsOn(!isOn_);
}

void UiToggle::applyTransition() {
    UiSelectable::applyTransition();
    // Hidden through alpha; the checkmark's object stays active.
    if (UiGraphic* check = graphic()) check->setStateAlpha(isOn_ ? 1.0f : 0.0f);
}

void UiToggle::remap(const CloneMap& map) {
    UiSelectable::remap(map);
    graphic_ = remapped(map, graphic_);
    group_ = remapped(map, group_);
    onValueChanged_.remap(world(), map);
}

}  // namespace velorun
