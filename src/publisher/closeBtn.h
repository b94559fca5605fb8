#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

class GameObject;

// A close button of the publisher's overlay: hides its target and reports the main menu
// (screen state 1) again.
class closeBtn : public ComponentOf<closeBtn> {
  public:
    static constexpr int kMainMenuState = 1;
    static constexpr const char* kPanelName = "FreeReward";

    GameObject* target = nullptr;  // set on the scene object

    bool runOperation(std::string_view op) override;
    void Close();
};

}  // namespace velorun
