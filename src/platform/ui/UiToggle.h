#pragma once

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace velorun {

class UiGraphic;
class UiToggleGroup;

// An on/off control; a click flips it. The checkmark graphic shows only while
// on. In a group, turning one on turns the others off.
class UiToggle : public ComponentOf<UiToggle, UiSelectable> {
  public:
    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when it changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void setGraphic(const UiGraphic* checkmark);
    UiGraphic* graphic() const;
    void setGroup(const UiToggleGroup* group);
    UiToggleGroup* group() const;

    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    void pointerClick() override;
    void applyTransition() override;
    void remap(const CloneMap& map) override;

  private:
    void set(bool on, bool notify);

    bool isOn_ = true;
    Handle graphic_;
    Handle group_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace velorun
