#pragma once

#include "platform/Component.h"

namespace velorun {

// A race's end panel: each time it is shown it puts the game back to normal speed (a race
// can end while paused) and reports screen state 11.
class OverPanel : public ComponentOf<OverPanel> {
  public:
    static constexpr int kState = 11;

    void onEnable() override;
};

}  // namespace velorun
