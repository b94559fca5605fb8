#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace velorun {

// A scene button that opens one of the publisher's reward windows by name.
class RewardWindowButton : public ComponentOf<RewardWindowButton> {
  public:
    std::string windowName;  // set on the scene object

    bool runOperation(std::string_view op) override;
    void Show();
};

}  // namespace velorun
