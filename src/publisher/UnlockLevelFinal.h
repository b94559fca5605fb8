#pragma once

#include "platform/Component.h"

namespace velorun {

// The last unlock panel: reports screen state 12 each time it is shown.
class UnlockLevelFinal : public ComponentOf<UnlockLevelFinal> {
  public:
    static constexpr int kState = 12;

    void onEnable() override;
};

}  // namespace velorun
