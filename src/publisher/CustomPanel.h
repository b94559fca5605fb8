#pragma once

#include "platform/Component.h"

namespace velorun {

// The kit screen's panel: reports screen state 3 each time it is shown.
class CustomPanel : public ComponentOf<CustomPanel> {
  public:
    void onEnable() override;
};

}  // namespace velorun
