#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

// A scene button that stops the game clock (nothing here starts it again).
class ReloadScene : public ComponentOf<ReloadScene> {
  public:
    void Pause();
    bool runOperation(std::string_view op) override;
};

}  // namespace velorun
