#pragma once

#include "platform/Component.h"

namespace velorun {

// The race's pause panel: reports screen state 5 each time it is shown.
class PausePanel : public ComponentOf<PausePanel> {
  public:
    static constexpr int kState = 5;

    void onEnable() override;
};

}  // namespace velorun
