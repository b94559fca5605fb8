#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

class UiToggle;

// The Settings panel's ghost switch: shows the profile's choice when the panel is built and
// writes it back each time the player flips it. Ghosts are on until turned off.
class GhostSwitch : public ComponentOf<GhostSwitch> {
  public:
    static constexpr const char* kChanged = "GhostsChanged";

    // Adds the switch to `toggle`'s object and binds it.
    static GhostSwitch& bind(UiToggle& toggle);

    void start() override;
    bool runOperation(std::string_view op) override;
    // The toggle's handler: writes the switch to the profile.
    void GhostsChanged();

  private:
    UiToggle* toggle_ = nullptr;
};

}  // namespace velorun
