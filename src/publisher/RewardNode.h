#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

// Where the host layer reports a rewarded video watched to its reward. Lives for the whole
// run; the confirmation reaches the live bridge on the frame loop.
class RewardNode : public ComponentOf<RewardNode> {
  public:
    static constexpr const char* kObjectName = "RewardNode";

    void awake() override;
    bool runOperation(std::string_view op) override;

    void RewardSuccess();
};

}  // namespace velorun
