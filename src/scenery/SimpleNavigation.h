#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

// Steps through the scenes by build index, from scene buttons; it survives the loads it
// triggers so the buttons keep working.
class SimpleNavigation : public ComponentOf<SimpleNavigation> {
  public:
    int EndLevelNumber = 11;  // highest build index it steps forward to

    void start() override;
    void GotoNextLevel();
    void GotoPrevLevel();
    bool runOperation(std::string_view op) override;
};

}  // namespace velorun
