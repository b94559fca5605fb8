#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

// A button of its own for a rewarded video that adds a minute to the stored Survival record
// with button steering ("MaxTime"); the running race's clock is left alone.
class TimeAddBtn : public ComponentOf<TimeAddBtn> {
  public:
    static constexpr float kAddedSeconds = 60.0f;

    bool runOperation(std::string_view op) override;

    void TimeAdd();
};

}  // namespace velorun
