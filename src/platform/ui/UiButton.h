#pragma once

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace velorun {

// A control that fires onClick when released over itself.
class UiButton : public ComponentOf<UiButton, UiSelectable> {
  public:
    UiEvent<>& onClick() { return onClick_; }
    const UiEvent<>& onClick() const { return onClick_; }
    // Fires onClick when usable; false (and nothing runs) otherwise.
    bool click();

    void pointerClick() override { click(); }
    void remap(const CloneMap& map) override;

  private:
    UiEvent<> onClick_;
};

}  // namespace velorun
