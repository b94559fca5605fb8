#pragma once

#include "platform/Component.h"

namespace velorun {

// The instructions panel: reports screen state 8 each time it is shown.
class shuomPanel : public ComponentOf<shuomPanel> {
  public:
    static constexpr int kState = 8;

    void onEnable() override;
};

}  // namespace velorun
