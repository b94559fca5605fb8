#pragma once

#include <vector>

#include "platform/Component.h"

namespace velorun {

class GameObject;

// Stacks the overlay's column of buttons at the right edge once each button has decided
// whether it shows, so hidden ones leave no gaps; the age badges go below the last one.
class OverlayLayout : public ComponentOf<OverlayLayout> {
  public:
    static constexpr float kMargin = 16.0f;
    static constexpr float kTop = 110.0f;    // below the menu's token display
    static constexpr float kWidth = 164.0f;  // the language switch's halves a finger wide too
    static constexpr float kHeight = 76.0f;  // a finger's width on a phone
    static constexpr float kGap = 8.0f;
    static constexpr float kBadgeSize = 76.0f;

    std::vector<GameObject*> column;  // top to bottom
    GameObject* ageBadge = nullptr;
    GameObject* ageButton = nullptr;

    void start() override;
    void remap(const CloneMap& map) override;
};

}  // namespace velorun
