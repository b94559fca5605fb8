#pragma once

#include "platform/Component.h"

namespace velorun {

// The information panel: reports screen state 9 each time it is shown.
class InfoPanel : public ComponentOf<InfoPanel> {
  public:
    static constexpr int kState = 9;

    void onEnable() override;
};

}  // namespace velorun
