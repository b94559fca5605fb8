#pragma once

#include "platform/Component.h"

namespace velorun {

// The records panel: reports screen state 6 each time it is shown.
class RecordPanel : public ComponentOf<RecordPanel> {
  public:
    void onEnable() override;
};

}  // namespace velorun
