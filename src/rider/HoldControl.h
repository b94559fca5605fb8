#pragma once

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace velorun {

// An on-screen control held down rather than clicked (the accelerate zone, the steering
// and brake buttons): onPress fires when the first finger lands on it, onRelease when the
// last one lifts, or when the control goes away while held so nothing stays stuck down.
class HoldControl : public ComponentOf<HoldControl, UiSelectable> {
  public:
    UiEvent<>& onPress() { return onPress_; }
    UiEvent<>& onRelease() { return onRelease_; }
    bool held() const { return held_; }

    void pointerDown(glm::vec2 screenPoint) override;
    void pointerUp() override;
    void onDisable() override;
    void remap(const CloneMap& map) override;

  private:
    void release();
    bool releaseTargetsAlive() const;

    UiEvent<> onPress_;
    UiEvent<> onRelease_;
    bool held_ = false;
};

}  // namespace velorun
