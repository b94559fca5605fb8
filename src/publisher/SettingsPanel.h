#pragma once

#include "platform/Component.h"

namespace velorun {

// The settings panel: reports screen state 4 each time it is shown.
class SettingsPanel : public ComponentOf<SettingsPanel> {
  public:
    void onEnable() override;
};

}  // namespace velorun
