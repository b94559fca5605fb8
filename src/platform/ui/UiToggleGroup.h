#pragma once

#include "platform/Component.h"

namespace velorun {

class UiToggle;

// Makes its toggles exclusive: the toggles whose group it is.
class UiToggleGroup : public ComponentOf<UiToggleGroup> {
  public:
    // Whether clicking the toggle that is on may leave none on.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    // Called by a member toggle that turned on: the others turn off.
    void turnedOn(UiToggle& toggle);
    bool anyTogglesOn() const;

  private:
    template <class Fn>
    void forEachMember(Fn&& fn) const;

    bool allowSwitchOff_ = false;
};

}  // namespace velorun
