#pragma once

#include "platform/Component.h"

namespace velorun {

class UiText;

// Shows the desktop share service's notice ("saved to ...") on screen for a few
// seconds. It listens only while enabled, so a released scene is never called.
class ShareToast : public ComponentOf<ShareToast> {
  public:
    static constexpr float kShowSeconds = 5.0f;

    UiText* label = nullptr;  // set on the scene object

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void show(const std::string& message);

  private:
    float remaining_ = 0.0f;
};

}  // namespace velorun
