#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

// A scene button that goes back to the menu scene.
class ReloadEdificios : public ComponentOf<ReloadEdificios> {
  public:
    static constexpr int kMenuScene = 0;

    void ReloadScene();
    bool runOperation(std::string_view op) override;
};

}  // namespace velorun
